#include "flow/hints.h"

#include "model/tutor_texts.h"
#include "solver/solve.h"

namespace morva {

namespace {

// The step on a copy of `board`.
PassRecord StepOnCopy(const Board& board, bool untilAnswer) {
  Board copy;
  copy.CopyFrom(board);
  PassRecord step;
  SolveStep(copy, step.changed, untilAnswer);
  step.records = copy.LogRecords();
  return step;
}

// The trial that decided an answer in this log, if any.
const Record* DecidingTrial(const std::vector<Record>& records) {
  for (const Record& record : records) {
    if (record.kind == RecordKind::kTrialContradiction) return &record;
  }
  return nullptr;
}

}  // namespace

Hint NextHint(const Board& board, bool untilAnswer) {
  Hint hint;
  hint.step = StepOnCopy(board, untilAnswer);
  if (hint.HasStep()) {
    // SOLVE CELL STEP's first pass is SINGLE STEP's: when that changes nothing, the step's
    // first change came from the trial, whose branches write texts of other techniques first.
    const PassRecord single = untilAnswer ? StepOnCopy(board, false) : hint.step;
    const Record* first = nullptr;
    if (single.changed.empty()) {
      first = DecidingTrial(hint.step.records);
    } else if (!single.records.empty()) {
      first = &single.records.front();
    }
    if (first != nullptr) {
      hint.technique = TechniqueOf(*first);
      hint.techniqueId = TechniqueId(*first);
      hint.unit = HintUnit(*first);
      hint.sentence = HintSentence(*first);
      if (first->kind == RecordKind::kTrialContradiction) {
        hint.trialCell = first->p[0];
      } else if (const Record* trial = DecidingTrial(hint.step.records)) {
        // The techniques stall before the step's new answer: the trial finds it.
        hint.trialCell = trial->p[0];
        hint.sentence += ThenTrialSentence(hint.trialCell);
      }
    }
    return hint;
  }
  if (board.CountKnown() == 81) {
    hint.sentence = AllKnownSentence();
    return hint;
  }
  // Nothing changes: would SOLVE CELL STEP's trial?
  const PassRecord cellStep = untilAnswer ? hint.step : StepOnCopy(board, true);
  if (const Record* trial = DecidingTrial(cellStep.records)) hint.trialCell = trial->p[0];
  hint.sentence = NoStepSentence(hint.trialCell);
  return hint;
}

int HintLevels::Press(Tutor& tutor) {
  if (tutor.Input() != InputState::PuzzleLoaded) return 0;
  if (tutor.Revision() != revision_) level_ = 0;
  const Hint hint = NextHint(tutor.GetBoard(), false);
  level_ = hint.HasStep() ? level_ % 3 + 1 : 1;
  switch (level_) {
    case 1:
      tutor.ShowTexts({hint.sentence});
      break;
    case 2:
      // The sentence goes into the marks' undo record: Undo takes both back together.
      tutor.MarkSquares(hint.step.changed,
                        {hint.sentence, MarkedSquaresSentence(hint.step.changed.size())});
      break;
    default:
      tutor.SingleStep();
      break;
  }
  revision_ = tutor.Revision();
  return level_;
}

std::string_view WhyStatusName(WhyStatus status) {
  switch (status) {
    case WhyStatus::kRuledOut:
      return "ruled out";
    case WhyStatus::kAnswer:
      return "answer";
    case WhyStatus::kGiven:
      return "given";
    case WhyStatus::kPossible:
      return "possible";
  }
  return "";
}

WhyAnswer Why(const Board& board, int index, int digit) {
  const Cell& cell = board.FindCell(index);
  WhyAnswer why;
  const bool aboutAnswer = digit == 0 || (cell.IsKnown() && digit == cell.answer);
  why.digit = aboutAnswer ? cell.answer : digit;
  const auto d = static_cast<std::size_t>(why.digit);
  if (why.digit == 0 || (!aboutAnswer && cell.candidates.test(d))) {
    why.status = WhyStatus::kPossible;
    why.sentence = StillPossibleSentence(index, digit, cell.candidates);
    return why;
  }
  // Candidates only shrink between the notes (a trial cuts its branch's notes away again),
  // so the first note that shows the digit gone, or the answer alone, is the one.
  for (std::size_t i = 0; i < cell.HistorySize(); ++i) {
    const Record& note = cell.HistoryRecord(i);
    const bool found =
        aboutAnswer ? note.left.count() == 1 && note.left.test(d) : !note.left.test(d);
    if (!found) continue;
    why.line = i + 1;
    why.note = cell.HistoryLine(i);
    // Only the window's and the files' entries are notes of a caller's own text.
    const bool given = note.kind == RecordKind::kText;
    why.status = !aboutAnswer ? WhyStatus::kRuledOut
                 : given      ? WhyStatus::kGiven
                              : WhyStatus::kAnswer;
    why.sentence = why.status == WhyStatus::kRuledOut ? RuledOutSentence(index, why.digit, why.line)
                   : given                            ? GivenSentence(index, why.digit, why.line)
                                                      : AnswerSentence(index, why.digit, why.line);
    return why;
  }
  // A cell changed without a note (only a test fixture does that).
  why.status = aboutAnswer ? WhyStatus::kAnswer : WhyStatus::kRuledOut;
  why.sentence = StillPossibleSentence(index, 0, cell.candidates);
  return why;
}

}  // namespace morva
