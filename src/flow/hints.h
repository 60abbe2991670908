#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "flow/puzzle_flow.h"
#include "flow/tutor.h"
#include "model/techniques_guide.h"

namespace morva {

/// What the next step would do, found on a copy of the board: the board itself is never
/// touched, so the step taken after a hint is byte for byte the step taken without one.
struct Hint {
  /// The technique of the step's first change; none when the step changes nothing.
  std::optional<Technique> technique;
  /// Its short name (TechniqueId): "islands", or an advanced family's "x-wing"; "" for none.
  std::string techniqueId;
  /// Where it works, as the texts name it ("column 2"); "" when it names no unit.
  std::string unit;
  /// The first level: where to look and which technique applies, revealing no digit.
  std::string sentence;
  /// The step itself, as SolveStep would make it: the squares it changes (the second
  /// level marks them) and its log (what the third level shows).
  PassRecord step;
  /// The cell whose trial the step (or, when no step changes anything, SOLVE CELL STEP)
  /// would decide; -1 when none.
  int trialCell = -1;

  bool HasStep() const { return !step.changed.empty(); }
};

/// The hint for the next SINGLE STEP (untilAnswer false) or SOLVE CELL STEP (true) on
/// `board`. When that step changes nothing the sentence says what is left to try: the
/// trial of SOLVE CELL STEP, naming its cell, or that the techniques are exhausted.
Hint NextHint(const Board& board, bool untilAnswer);

/// Puzzle > Hint on a tutor, in three presses: the first shows the hint's sentence in the
/// list box and changes nothing else; the second marks the squares the next step changes
/// (one undoable command of the tutor) and says so, revealing no digit; the third takes the
/// step as SINGLE STEP does. Any other command between two presses starts the hint again
/// at its first level; so does a press after the third. When no step changes anything every
/// press shows what is left to try.
class HintLevels {
 public:
  /// One press; the level it showed (1 to 3), or 0 when no puzzle is loaded.
  int Press(Tutor& tutor);

 private:
  int level_ = 0;
  /// The tutor's revision right after the last press: a later one means another command.
  std::uint64_t revision_ = 0;
};

/// How a square came to hold, or not to hold, a digit.
enum class WhyStatus {
  kRuledOut,  ///< the digit was removed: `line` is the note after which it was gone
  kAnswer,    ///< the digit is the square's answer: `line` left it alone
  kGiven,     ///< the digit was entered as a given: `line` entered it
  kPossible,  ///< the digit is still possible (or the square has no answer yet): no line
};

/// "ruled out", "answer", "given", "possible": the JSON names.
std::string_view WhyStatusName(WhyStatus status);

struct WhyAnswer {
  WhyStatus status = WhyStatus::kPossible;
  int digit = 0;  ///< the digit asked about, or the answer; 0 for none
  /// The note's place in the square's history, counted from 1; 0 when there is none.
  std::size_t line = 0;
  std::string note;      ///< that note, "" when none
  std::string sentence;  ///< what the tutor says, ending with ':' when the note follows
};

/// Why cell `index` (0..80) no longer holds `digit` (1..9), or, for digit 0, why it holds
/// its answer: the first note of its history after which the digit is no longer possible,
/// or after which the answer is the only digit left. A given square answers with the note
/// that entered it when asked about its own digit.
WhyAnswer Why(const Board& board, int index, int digit);

}  // namespace morva
