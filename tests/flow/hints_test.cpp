// Hints and "why" on the library: a hint is the next step exactly, found without touching
// the board; "why" names the first note of a square's history that ruled a digit out.
#include <gtest/gtest.h>

#include <cctype>

#include "file/puzzle_file.h"
#include "flow/hints.h"
#include "model/techniques_guide.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"

namespace morva::testing {
namespace {

// The name is there for SCOPED_TRACE, so a failure inside a shared checker tells which puzzle it
// was. Without a given a square holds 0.
struct NamedPuzzle {
  std::string name;
  GridDigits givens{};
};

GridDigits ReadFixture(const std::filesystem::path& path) {
  GridDigits digits{};
  // EXPECT and not ASSERT: a fatal assertion needs a void function, and this one returns the
  // digits. After a failed read the test is marked failed but goes on.
  EXPECT_TRUE(ReadPuzzleFile(path, digits, nullptr)) << path;
  return digits;
}

// The sample, generated puzzles (one needs the trial, one the techniques cannot finish) and
// the fixture the techniques cannot finish.
std::vector<NamedPuzzle> FixturePuzzles() {
  const std::filesystem::path fixtures = MORVA_FIXTURES_DIR;
  std::vector<NamedPuzzle> puzzles = {{"sample", ReadFixture(MORVA_SAMPLE_PUZZLE)}};
  for (const char* name : {"tutor/generated_medium.sudoku", "tutor/generated_expert.sudoku",
                           "tutor/generated_beyond.sudoku", "cli/unsolvable.sudoku"}) {
    puzzles.push_back({name, ReadFixture(fixtures / name)});
  }
  return puzzles;
}

std::vector<NamedPuzzle> Top95() {
  std::vector<NamedPuzzle> puzzles;
  int line = 0;
  for (const std::string& text : ReadPuzzleSet(PuzzlesDir() / "top95.txt", 95)) {
    puzzles.push_back(
        {"top95 line " + std::to_string(++line), ParsePuzzleText(text.data(), text.size())});
  }
  return puzzles;
}

// Everything a step can read or change, record for record.
struct BoardState {
  // The defaulted comparison takes in each field, so a field added here is checked at once,
  // provided StateOf fills it too.
  std::vector<std::vector<Record>> histories;
  std::vector<int> answers;
  std::vector<unsigned long> candidates;
  std::vector<Record> log;
  int resumeKind = 0;
  int resumeUnit = 0;
  bool operator==(const BoardState&) const = default;
};

BoardState StateOf(const Board& board) {
  BoardState state;
  for (const Cell* cell : board.Cells()) {
    std::vector<Record> history;
    // Records are copied one by one, so the snapshot stays as it was while the board steps on.
    for (std::size_t i = 0; i < cell->HistorySize(); ++i) history.push_back(cell->HistoryRecord(i));
    state.histories.push_back(std::move(history));
    state.answers.push_back(cell->answer);
    state.candidates.push_back(cell->candidates.to_ulong());
  }
  state.log = board.LogRecords();
  state.resumeKind = board.resumeKind;
  state.resumeUnit = board.resumeUnit;
  return state;
}

// Steps one board with a hint before every step and one without, and checks that each hint
// is the step that follows it and that the two boards never differ.
void CheckHintsAlongTheSteps(const NamedPuzzle& puzzle, bool untilAnswer, int& trialHints) {
  SCOPED_TRACE(puzzle.name + (untilAnswer ? ", SOLVE CELL STEP" : ", SINGLE STEP"));
  Board hinted;
  Board plain;
  // Both boards start from the same givens and take the same steps; only the NextHint calls set
  // them apart, so a later difference comes from a hint.
  EnterPuzzle(hinted, puzzle.givens);
  EnterPuzzle(plain, puzzle.givens);
  // The usual way out is the break below, at the first hint without a step; 1000 only bounds the
  // loop.
  for (int n = 0; n < 1000; ++n) {
    SCOPED_TRACE("before step " + std::to_string(n + 1));
    const BoardState before = StateOf(hinted);
    const Hint hint = NextHint(hinted, untilAnswer);
    // A failed ASSERT leaves this helper alone, not the test that called it, so the remaining
    // puzzles are still checked.
    ASSERT_EQ(StateOf(hinted), before) << "the hint changed the board";

    PassRecord step;
    SolveStep(hinted, step.changed, untilAnswer);
    // Read right after the step, before the next one can alter the log. These are the records the
    // hint had to foretell.
    step.records = hinted.LogRecords();
    PassRecord plainStep;
    SolveStep(plain, plainStep.changed, untilAnswer);
    plainStep.records = plain.LogRecords();
    ASSERT_EQ(StateOf(hinted), StateOf(plain)) << "a step after a hint differs from one without";

    EXPECT_EQ(hint.step.changed, step.changed);
    EXPECT_EQ(hint.step.records, step.records);
    EXPECT_FALSE(hint.sentence.empty());
    EXPECT_EQ(hint.HasStep(), !step.changed.empty());
    // Comparing an empty optional with a value is simply false, so this may stand before the
    // has_value checks. The count adds up over all calls that share the variable.
    if (hint.technique == Technique::kTrial) ++trialHints;
    if (!hint.HasStep()) {
      EXPECT_FALSE(hint.technique.has_value());
      break;
    }
    // Must be fatal, since the next line dereferences the optional.
    ASSERT_TRUE(hint.technique.has_value()) << hint.sentence;
    // A trial hint has an empty unit, so only the other techniques are asked for a place to look.
    if (*hint.technique != Technique::kTrial) {
      // Where to look, and the technique of the step's first text.
      EXPECT_NE(hint.unit, "");
      std::string lower = hint.sentence;
      // Only the sentence is lowered, so a unit that opens it with a capital is still found. The
      // cast is needed because std::tolower is undefined for negative char values.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_NE(lower.find(hint.unit), std::string::npos) << hint.sentence;
    }
  }
}

TEST(Hint, IsTheNextStepAndChangesNothingOnFixtures) {
  int trialHints = 0;
  for (const NamedPuzzle& puzzle : FixturePuzzles()) {
    CheckHintsAlongTheSteps(puzzle, false, trialHints);
    CheckHintsAlongTheSteps(puzzle, true, trialHints);
  }
}

TEST(Hint, IsTheNextStepAndChangesNothingOnTop95) {
  const std::vector<NamedPuzzle> puzzles = Top95();
  if (puzzles.empty()) GTEST_SKIP() << "no top95.txt in " << PuzzlesDir();
  int trialHints = 0;
  for (const NamedPuzzle& puzzle : puzzles) {
    CheckHintsAlongTheSteps(puzzle, false, trialHints);
    CheckHintsAlongTheSteps(puzzle, true, trialHints);
  }
  // Many top95 steps of SOLVE CELL STEP begin with the trial.
  EXPECT_GT(trialHints, 0);
}

// A board stepped by SINGLE STEP until nothing changes: the state a learner meets when the
// techniques stall.
void StepUntilStuck(Board& board, const GridDigits& givens) {
  EnterPuzzle(board, givens);
  std::vector<int> changed;
  // The body runs before the test because changed starts empty; a plain while loop would never
  // take a step.
  do SolveStep(board, changed, false);
  while (!changed.empty());
}

TEST(Hint, NamesTheTrialCellWhenOnlyTheTrialCanGoOn) {
  Board board;
  StepUntilStuck(board, ReadFixture(std::filesystem::path(MORVA_FIXTURES_DIR) /
                                    "tutor/generated_expert.sudoku"));
  // With untilAnswer false the trial is not a step to take, yet the sentence and trialCell still
  // point to it.
  const Hint single = NextHint(board, false);
  EXPECT_FALSE(single.HasStep());
  EXPECT_FALSE(single.technique.has_value());
  EXPECT_EQ(single.sentence,
            "No technique changes anything now - SOLVE CELL STEP can try the two digits of cell "
            "(1,2)");
  // Cells are numbered from 0 row by row while texts count from 1: cell (1,2) is 0 * 9 + 1 = 1.
  EXPECT_EQ(single.trialCell, 1);

  // Asked on the same stalled board, as the first hint left it unchanged; only the flag differs.
  const Hint cellStep = NextHint(board, true);
  ASSERT_TRUE(cellStep.HasStep());
  EXPECT_EQ(cellStep.technique, Technique::kTrial);
  EXPECT_EQ(cellStep.unit, "");
  EXPECT_EQ(cellStep.sentence,
            "Trial: cell (1,2) can only be digits 5 or 6 - trying one of them yields a "
            "contradiction");
  EXPECT_EQ(cellStep.trialCell, 1);
}

TEST(Hint, SaysTheTechniquesAreExhausted) {
  // The beyond puzzle stalls; after its trials SOLVE CELL STEP finds nothing more.
  Board board;
  EnterPuzzle(board, ReadFixture(std::filesystem::path(MORVA_FIXTURES_DIR) /
                                 "tutor/generated_beyond.sudoku"));
  std::vector<int> changed;
  do SolveStep(board, changed, true);
  while (!changed.empty());
  // A full board would get the "nothing is left" sentence instead, so the case needs open cells.
  ASSERT_LT(board.CountKnown(), 81);
  for (const bool untilAnswer : {false, true}) {
    const Hint hint = NextHint(board, untilAnswer);
    EXPECT_FALSE(hint.HasStep());
    EXPECT_EQ(hint.trialCell, -1);
    EXPECT_EQ(hint.sentence,
              "No technique changes anything now, and no trial of a two-digit cell finds a "
              "contradiction - the techniques are exhausted");
  }
}

TEST(Hint, OnASolvedBoardSaysNothingIsLeft) {
  Board board;
  RunSolveFlow(board, ReadFixture(MORVA_SAMPLE_PUZZLE));
  const Hint hint = NextHint(board, false);
  EXPECT_FALSE(hint.HasStep());
  EXPECT_EQ(hint.sentence, "Every cell has its answer - there is nothing left to find");
}

// Every status of "why" checked against the history it reads: the note named is the first
// after which the digit is gone (or the answer alone), and every note before it still had it.
void CheckWhyOnEveryCell(const Board& board, const GridDigits& givens) {
  for (int index = 0; index < 81; ++index) {
    const Cell& cell = board.FindCell(index);
    for (int digit = 0; digit <= 9; ++digit) {
      SCOPED_TRACE("cell " + std::to_string(index) + ", digit " + std::to_string(digit));
      const WhyAnswer why = Why(board, index, digit);
      // Digit 0 asks for the answer, and so does naming the answer itself. On a cell without an
      // answer only digit 0 gets into this branch, as the candidates decide for 1 to 9.
      const bool aboutAnswer = digit == 0 || digit == cell.answer;
      if (aboutAnswer && cell.answer == 0) {
        EXPECT_EQ(why.status, WhyStatus::kPossible);
        EXPECT_EQ(why.line, 0u);
        continue;
      }
      // From here both kinds of question are about one digit from 1 to 9, so the bit test below
      // serves either.
      const auto d = static_cast<std::size_t>(aboutAnswer ? cell.answer : digit);
      if (!aboutAnswer && cell.candidates.test(d)) {
        EXPECT_EQ(why.status, WhyStatus::kPossible);
        EXPECT_EQ(why.note, "");
        continue;
      }
      // Lines count from 1 and 0 means no note, while HistoryLine and HistoryRecord count from 0.
      // The check is fatal because line - 1 would wrap around at 0.
      ASSERT_GE(why.line, 1u);
      ASSERT_LE(why.line, cell.HistorySize());
      EXPECT_EQ(why.note, cell.HistoryLine(why.line - 1));
      // An answer is settled only when its digit is left alone; another digit is gone as soon as
      // it is missing. A record leaving {3, 5} rules out 2 but does not yet settle 3.
      const auto gone = [&](std::size_t i) {
        const DigitSet left = cell.HistoryRecord(i).left;
        return aboutAnswer ? left.count() == 1 && left.test(d) : !left.test(d);
      };
      EXPECT_TRUE(gone(why.line - 1));
      for (std::size_t i = 0; i + 1 < why.line; ++i) EXPECT_FALSE(gone(i)) << "line " << i + 1;
      const bool given = givens[static_cast<std::size_t>(index)] != 0;
      if (aboutAnswer) {
        EXPECT_EQ(why.status, given ? WhyStatus::kGiven : WhyStatus::kAnswer);
        EXPECT_EQ(why.digit, cell.answer);
      } else {
        EXPECT_EQ(why.status, WhyStatus::kRuledOut);
      }
      // The first note of a given leaves its digit alone, so that one line both enters the answer
      // and rules out the other eight.
      if (given) {
        EXPECT_EQ(why.line, 1u);
      }
    }
  }
}

TEST(Why, NamesTheNoteThatRuledEachDigitOut) {
  std::vector<NamedPuzzle> puzzles = FixturePuzzles();
  const std::vector<NamedPuzzle> top95 = Top95();
  // Ten at most, and none when the set is absent. std::ssize is signed, so the offset needs no
  // mixing of signed and unsigned.
  puzzles.insert(puzzles.end(), top95.begin(),
                 top95.begin() + std::min<long>(10, std::ssize(top95)));
  for (const NamedPuzzle& puzzle : puzzles) {
    SCOPED_TRACE(puzzle.name);
    Board solved;
    RunSolveFlow(solved, puzzle.givens);
    CheckWhyOnEveryCell(solved, puzzle.givens);
    // Stopped early, this board can still have open cells, which reach the branches for possible
    // digits that a full board never does.
    Board stepped;
    RunStepFlow(stepped, puzzle.givens, false, 3);
    CheckWhyOnEveryCell(stepped, puzzle.givens);
  }
}

TEST(Why, Sentences) {
  Board board;
  RunSolveFlow(board, ReadFixture(MORVA_SAMPLE_PUZZLE));
  EXPECT_EQ(Why(board, 0, 0).sentence,
            "Digit 3 is the answer of cell (1,1), left alone by line 3 of its history:");
  EXPECT_EQ(Why(board, 0, 2).sentence,
            "Digit 2 was ruled out of cell (1,1) by line 2 of its history:");
  EXPECT_EQ(Why(board, 1, 0).sentence,
            "Digit 6 is a given in cell (1,2), entered by line 1 of its history:");
  // Entered but not stepped, so cell (1,3), index 2, still has several candidates to list.
  Board first;
  EnterPuzzle(first, ReadFixture(MORVA_SAMPLE_PUZZLE));
  EXPECT_EQ(Why(first, 2, 4).sentence,
            "Digit 4 is still possible in cell (1,3) - Possible digits: 1, 4, 8");
  EXPECT_EQ(Why(first, 2, 0).sentence, "Cell (1,3) has no answer yet - Possible digits: 1, 4, 8");
}

TEST(Guide, QuotesEveryTechniqueInOrderAndNamesItsRecords) {
  const std::vector<GuideSection>& guide = TechniquesGuide();
  // Seven techniques and the twelve families of the advanced stage, one section each.
  ASSERT_EQ(guide.size(), 19u);
  for (std::size_t i = 0; i < guide.size(); ++i) {
    // Sections must rise strictly by technique, but the twelve advanced ones share a single value
    // and would fail against each other. They are left out of the comparison with the section
    // before them.
    if (i != 0 && guide[i].technique != Technique::kAdvanced) {
      EXPECT_LT(guide[i - 1].technique, guide[i].technique) << "in the order tried";
    }
    EXPECT_FALSE(guide[i].looksFor.empty());
    EXPECT_FALSE(guide[i].grid.empty());
    EXPECT_FALSE(guide[i].phrases.empty());
  }
  EXPECT_EQ(guide[1].phrases[0], "Islands in row 4: this is the only cell with 1");
  // Compared character by character, so the double space before the dash is part of the expected
  // text.
  EXPECT_EQ(guide[2].phrases[0],
            "Row 2: Pile: Digits 2, 6 are possible in cells 3 7  - those cells can ONLY contain "
            "those digits");
  EXPECT_EQ(guide[4].phrases[0],
            "In block 1, Digit 4 can only exist in row 2 therefore it cannot exist in that row  "
            "in blocks 2, 3");
  EXPECT_EQ(guide[18].phrases[1],
            "cell( 3, 4) can only be digits 2 or 7 - trying digit 2 yielded a contradiction, so "
            "it must be the other digit");
}

}  // namespace
}  // namespace morva::testing
