#pragma once

#include <cstddef>
#include <string>

#include "model/digit_set.h"
#include "model/record.h"

namespace morva {

// The sentences of a hint and of "why": what the tutor says about the next step and about
// a square's history. Built from the records of the step or the history they are about.

/// Where the record's technique works, as the texts name it: "row 3", "column 2",
/// "block 5", "blocks 1, 2"; "" for a record that names no unit (the trial).
std::string HintUnit(const Record& firstChange);

/// The first level of a hint: where to look and which technique applies, revealing no digit.
/// `firstChange` is the first log record of the step.
std::string HintSentence(const Record& firstChange);

/// The hint when no technique changes anything and the trial of the two-digit cell
/// `trialCell` (index 0..80) would find a contradiction, or -1 when no trial would.
std::string NoStepSentence(int trialCell);

/// What a SOLVE CELL STEP hint adds when the step's new answer comes from the trial of cell
/// `trialCell` after the first technique's changes.
std::string ThenTrialSentence(int trialCell);

/// The hint when every square has its answer.
std::string AllKnownSentence();

/// What the second level of a hint adds: the squares are marked.
std::string MarkedSquaresSentence(std::size_t squares);

/// The sentences of "why" about `digit` in cell `index` (0..80); `line` counts from 1.
std::string RuledOutSentence(int index, int digit, std::size_t line);
std::string AnswerSentence(int index, int digit, std::size_t line);
std::string GivenSentence(int index, int digit, std::size_t line);
/// A digit still possible (digit 1..9), or a square without an answer asked about its answer
/// (digit 0); `left` the digits still possible there.
std::string StillPossibleSentence(int index, int digit, DigitSet left);

}  // namespace morva
