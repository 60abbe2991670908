#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/board.h"
#include "model/messages.h"
#include "model/rule_check.h"
#include "rating/rating.h"

namespace morva {

/// What a square shows, by the numbers the window's squares use.
enum SquareState : int {
  kSquareUnset = 99,
  kSquareKnown = 1,          ///< the cell's answer, bold
  kSquareTyped = 2,          ///< the digit the user typed
  kSquarePossibilities = 3,  ///< the digits still possible, in a 3 x 3 pad
  kSquareEmpty = 4,
  kSquareRejected = 5,  ///< a typed digit the cell can no longer hold
};

/// One square as the learner sees it, apart from the board: its state, what it showed
/// before the possibilities were shown over it, the digit typed into it, the digit that
/// made it `Rejected`, and whether the last step marked it.
struct SquareView {
  int state = kSquareEmpty;
  int savedState = kSquareUnset;
  int typedDigit = 0;
  int rejectedDigit = 0;
  bool marked = false;
  bool operator==(const SquareView&) const = default;
};

/// A square's state after a refresh from its cell's answer (0 for none): with
/// `revealAnswer` a known answer makes it `Known`; with `showPossibilities` every square
/// that is not `Known` shows its possibilities, and without it goes back to what it
/// showed before them.
void RefreshSquareState(SquareView& view, int answer, bool showPossibilities, bool revealAnswer);

enum class InputState { NoPuzzle = 1, TypingIn = 2, PuzzleLoaded = 3 };

/// One learner's session with one puzzle, without any window: the board, the givens as
/// entered, every square as shown (marks included), the possibilities display, what the
/// list box shows and the history of Undo and Redo. The window, `morva-cli step` and the
/// lessons run every command through it, so each front end shows the same thing; a front
/// end only draws what the tutor holds.
///
/// Each command does all of its work on the tutor before it returns, in the order the
/// window's handler has always done it; what the window still does itself (a message box,
/// the level label, drawing) comes after, as before.
///
/// Undo and Redo. The undoable commands are SingleStep, SolveCellStep, SolvePuzzle,
/// TypeDigit with a puzzle loaded, and MarkSquares. Each records, when it ends, the other
/// side of what it changed: the cells whose answer, candidates or history differ (their
/// earlier answer, candidates and history length; a history only grows between entries,
/// so its length is enough), the board's log (SolveStep empties it), the squares that
/// differ, the possibilities display and the list box when they changed. Undo and Redo
/// swap that record with the board and the screen, so a record always holds the side that
/// is not shown, and the notes a step added move into the record on Undo and back on Redo.
/// A new undoable command after an Undo drops the Redo steps; Enter, Clear, Reset and
/// BeginTyping start a new history. Commands that only change the view (ShowAnswers,
/// ShowPossibilities, ShowHistory, ShowCellHistory, ShowCellAnswer, ShowTexts) are not
/// undoable: Undo after them puts back the screen from before the last undoable command.
///
/// Hints: a hint that marks squares calls MarkSquares(cells), one undoable command (Undo
/// takes the marks back and restores the list box); a hint's sentence goes to the list
/// box with ShowTexts (not undoable, as any other text shown); a hint that takes the step
/// calls SingleStep. PeekStep tells what the next step would do and leaves everything as
/// it was, the board included.
class Tutor {
 public:
  Tutor();
  ~Tutor();
  Tutor(const Tutor&) = delete;
  Tutor& operator=(const Tutor&) = delete;

  // ---- What the front ends show -----------------------------------------------------------

  /// The board. Enter, Clear and Reset make it new (the same board, reset): what a
  /// reference held across them reads is the new board.
  const Board& GetBoard() const { return *board_; }
  /// The board to change directly, for a test's fixture: such a change is no command and
  /// no part of the undo history.
  Board& FixtureBoard() { return *board_; }
  /// The givens as entered (0 for an empty square); while typing in, as typed so far.
  const GridDigits& Givens() const { return givens_; }
  /// The note the givens were entered with: "Read from File" or "Puzzle Input By User".
  const std::string& GivenNote() const { return givenNote_; }
  InputState Input() const { return input_; }
  const SquareView& Square(int index) const { return squares_[static_cast<std::size_t>(index)]; }
  bool PossibilitiesShown() const { return possibilitiesShown_; }
  /// What the list box shows, first line first, as records and as texts.
  const std::vector<Record>& ListRecords() const { return list_; }
  std::vector<std::string> ListLines() const;
  /// Moves on whenever the list box is filled anew (even with the same lines), so that a
  /// view refills it exactly when the window always has.
  std::uint64_t ListRevision() const { return listRevision_; }
  /// Moves on with every command that changes anything: a hint can tell that it is stale.
  std::uint64_t Revision() const { return revision_; }

  /// Whether the steps and SOLVE PUZZLE try the advanced stage (Board::advancedStage), on
  /// this board and every board the tutor makes from now on.
  void SetAdvancedStage(bool on);
  bool AdvancedStage() const { return advancedStage_; }

  // ---- Entering a puzzle ------------------------------------------------------------------

  /// What entering a puzzle found: the first pass, and the first clash among the givens.
  struct Entered {
    PassRecord initial;
    std::optional<RuleClash> clash;
  };
  /// Clears, enters the first `squaresRead` digits as givens with `note`, shows them as
  /// `Known`, runs the first pass and marks the squares it gave an answer (not revealed).
  /// A file's puzzle, a dropped one and a generated one are all entered so.
  Entered Enter(const GridDigits& digits, int squaresRead = 81,
                const std::string& note = kReadFromFileNote);
  /// Puzzle > Clear: a new board, no givens, every square empty and unmarked, the
  /// possibilities hidden, the list box empty; no puzzle state changes (see the window).
  void Clear();
  /// Puzzle > Reset: a new board with the givens (note "User Reset"), every square empty
  /// but the givens, unmarked, the possibilities hidden, the list box empty.
  void Reset();
  /// Type in Puzzle, first press: Clear, then squares take givens ("Puzzle Input By User").
  void BeginTyping();
  /// Type in Puzzle, second press: the typed digits become givens, then as Enter.
  Entered FinishTyping();

  /// What a typed digit did to its square.
  enum class Typed {
    NoPuzzle,  ///< no puzzle: nothing changed (the window says so and empties the square)
    Ignored,   ///< the square shows possibilities: only its mark went
    TextKept,  ///< no digit (emptied, or 0): the square is `Empty`, its text stays as typed
    Shown,     ///< the square's state changed: draw it again
  };
  /// The user's own change of square `index` to the number `value` (0 for none).
  Typed TypeDigit(int index, int value);

  // ---- Solving commands -------------------------------------------------------------------

  /// SINGLE STEP: one deduction; every changed square marked, answers revealed, the list
  /// box shows the step's log.
  PassRecord SingleStep();
  /// SOLVE CELL STEP: on until new answers appear; those squares marked, not revealed; the
  /// list box stays.
  PassRecord SolveCellStep();
  /// SOLVE PUZZLE: solves as far as the techniques go, hides the possibilities and shows
  /// every answer. `clash` is the clash to tell of instead of "unsolved": the givens'
  /// own, else the grid's.
  struct Solved {
    bool solved = false;
    std::optional<RuleClash> clash;
  };
  Solved SolvePuzzle();

  // ---- Views (not undoable) ---------------------------------------------------------------

  /// SHOW ANSWERS: possibilities hidden, every known answer shown.
  void ShowAnswers();
  /// SHOW POSSIBILITIES and its second press.
  void ShowPossibilities(bool shown);
  /// SHOW HISTORY: the list box shows the board's log.
  void ShowHistory();
  /// A square's Show History: the list box shows the cell's history.
  void ShowCellHistory(int index);
  /// A square's Show Answer: the square shows its answer; false when it has none yet.
  bool ShowCellAnswer(int index);
  /// Puts texts in the list box (a hint's sentence, a "why" note).
  void ShowTexts(const std::vector<std::string>& lines);

  // ---- Hints ------------------------------------------------------------------------------

  /// Marks exactly these squares (indices 0..80), removing every other mark: one undoable
  /// command.
  void MarkSquares(const std::vector<int>& cells);
  /// The same, and the list box shows `lines` (a hint's sentence): Undo takes back both.
  void MarkSquares(const std::vector<int>& cells, const std::vector<std::string>& lines);
  /// What SINGLE STEP (or SOLVE CELL STEP) would do now; the board, the squares, the list
  /// box and the history are left exactly as they were.
  PassRecord PeekStep(bool untilAnswer);
  /// The level of the givens as entered.
  Rating RateGivens() const;

  // ---- Undo and Redo ----------------------------------------------------------------------

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  /// Puts the board and the screen back as they were before the last undoable command (or
  /// after the last undone one); false when there is nothing to undo (redo).
  bool Undo();
  bool Redo();
  /// Whether the undoable commands record their Undo (on for a new tutor). Off, they do
  /// all else as before and leave nothing to undo or redo: for a front end that only shows
  /// what the commands made, as the step flow below.
  void SetUndoHistory(bool on) { undoHistory_ = on; }
  bool UndoHistory() const { return undoHistory_; }
  /// The heap memory the undo history holds, in bytes (for the benchmark).
  std::size_t HistoryBytes() const;

  /// Everything one command changed, seen from the side not shown (defined in tutor.cpp).
  struct UndoStep;

 private:
  struct CellBefore;
  void NewBoard();
  void NewHistory();
  void SetList(std::vector<Record> lines);
  void MarkSquares(const std::vector<int>& cells, const std::vector<std::string>& lines,
                   bool showLines);
  void RefreshAll(bool showPossibilities, bool revealAnswer);
  void MarkNewAnswers(const std::vector<int>& changed);
  Entered FinishEntry();
  /// Starts recording an undoable command (while the undo history is on); Commit ends it.
  void Begin();
  /// Starts recording, whether or not the history is on (PeekStep undoes with it).
  void Snapshot();
  void Commit();
  /// Adds to `step` the cells that differ from how they stood at Begin.
  void TakeChangedCells(UndoStep& step);
  void Swap(UndoStep& step);

  std::unique_ptr<Board> board_;
  GridDigits givens_{};
  std::string givenNote_ = kReadFromFileNote;
  InputState input_ = InputState::NoPuzzle;
  bool advancedStage_ = false;
  std::array<SquareView, 81> squares_{};
  bool possibilitiesShown_ = false;
  std::vector<Record> list_;
  std::uint64_t listRevision_ = 0;
  std::uint64_t revision_ = 0;

  std::vector<std::unique_ptr<UndoStep>> steps_;
  std::size_t done_ = 0;
  bool undoHistory_ = true;
  /// The state before the command being recorded.
  std::unique_ptr<UndoStep> pending_;
  std::vector<CellBefore> cellsBefore_;
  std::array<SquareView, 81> squaresBefore_{};
};

/// The step flow on a tutor, as RunStepFlow (a front end's view of the same steps). The
/// steps are not undoable: the undo history is off while they run.
StepOutcome RunStepFlow(Tutor& tutor, const GridDigits& givens, bool untilAnswer, int maxSteps,
                        const PassObserver& observer = {},
                        const std::string& givenNote = kReadFromFileNote);

}  // namespace morva
