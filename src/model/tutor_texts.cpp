// The tutor's own sentences: hints and "why". Written in the style of the techniques' texts
// (model/texts.cpp), naming the unit as they do, but never the digit a step will find.

#include "model/tutor_texts.h"

#include "model/advanced_texts.h"
#include "model/texts.h"

namespace morva {

namespace {

// Builds the sentences for hints and for explaining a cell's history; it only makes strings and
// keeps no state. HintSentence asks UnitOf where the technique worked, then words the hint by the
// record's kind without saying which digit the step settles. The sentences about a history line
// take the digit and line number from the caller and end in a colon, ready for that line to
// follow. Cells, units and places come in counted from 0 and are shown from 1, while digits and
// line numbers are printed as given.
std::string Number(int n) { return std::to_string(n); }

// "(r,c)", as the cell suffix names a cell.
std::string CellName(int index) {
  return "(" + Number(index / 9 + 1) + "," + Number(index % 9 + 1) + ")";
}

// Anything but a row gives "column", a block too, so it suits only kinds that work on lines.
std::string LineName(const Record& r) { return r.unitKind == UnitKind::kRow ? "row" : "column"; }

// Cell 30, which is (4,4), gives 1 * 3 + 1 + 1 = block 5, and cell 80 gives 6 + 2 + 1 = block 9.
std::string BlockOf(int cell) { return "block " + Number((cell / 27) * 3 + (cell % 9) / 3 + 1); }

// "Row 4: ", as the pile and chain texts begin.
std::string Header(const Record& r) {
  std::string name = UnitName({r.unitKind, r.unit});
  // The ASCII step to a capital relies on the name starting with a lower-case letter, as the names
  // from UnitName do.
  if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name + ": ";
}

// The unit a record's technique worked on, "" when none.
std::string UnitOf(const Record& r) {
  switch (r.kind) {
    case RecordKind::kUsedDigits:
    case RecordKind::kIsland:
    case RecordKind::kPileHeader:
    case RecordKind::kChain:
      // A unit number above 8 names no unit, so the result is empty instead of a wrong name.
      return r.unit <= 8 ? UnitName({r.unitKind, r.unit}) : "";
    case RecordKind::kIslandAfterPointing:
    case RecordKind::kIslandAfterBoxLine:
    case RecordKind::kSingle:
    case RecordKind::kPileExclusion:
      // These name their cell only; its block is where the learner looks.
      return r.HasCell() ? BlockOf(r.cell) : "";
    case RecordKind::kPointingOne:
      // The unit number is a block although the unit kind says row or column, so UnitName would
      // give the wrong word here.
      return "block " + Number(r.unit + 1);
    case RecordKind::kPointingTwo:
      return "blocks " + Number(r.unit + 1) + ", " + Number(r.p[0] + 1);
    case RecordKind::kBoxLine:
      return LineName(r) + " " + Number(r.unit + 1);
    default:
      return "";
  }
}

}  // namespace

std::string HintUnit(const Record& firstChange) { return UnitOf(firstChange); }

std::string HintSentence(const Record& r) {
  const std::string unit = UnitOf(r);
  switch (r.kind) {
    case RecordKind::kUsedDigits:
      return "Digits already used in " + unit + ": an open cell there still lists one of them";
    case RecordKind::kIsland:
    case RecordKind::kIslandAfterPointing:
    case RecordKind::kIslandAfterBoxLine:
      return "Islands in " + unit + ": a digit has only one place left";
    case RecordKind::kPileHeader: {
      // One count serves for digits and cells, because a Pile has as many of one as of the other:
      // {2, 6} gives "2 digits are possible in only 2 cells".
      const std::string n = Number(static_cast<int>(r.digits.count()));
      return Header(r) + "Pile: " + n + " digits are possible in only " + n +
             " cells - those cells can ONLY contain those digits";
    }
    case RecordKind::kChain: {
      const std::string n = Number(static_cast<int>(r.digits.count()));
      return Header(r) + "Chain: " + n + " cells can only hold the same " + n +
             " digits - no other cell there can hold them";
    }
    case RecordKind::kPointingOne:
      return "In " + unit + ", a digit can only exist in one " + LineName(r) +
             " - it cannot exist in that " + LineName(r) + " in the other blocks";
    case RecordKind::kPointingTwo:
      // Only the block that loses the digit, p[3], is named; the two lines in p[1] and p[2] are
      // left for the learner to find.
      return "In " + unit + ", a digit can only exist in the same two " + LineName(r) +
             "s - it cannot exist in those " + LineName(r) + "s in block " + Number(r.p[3] + 1);
    case RecordKind::kBoxLine:
      return "Box/Line Reduction for " + unit +
             " - a digit is limited to cells of one block, so the rest of that block cannot "
             "hold it";
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
      return "Trial: cell " + CellName(r.p[0]) + " can only be digits " + DigitChar(r.p[1]) +
             " or " + DigitChar(r.p[2]) + " - trying one of them yields a contradiction";
    default:
      // Tested by group instead of by case, so a further advanced kind needs no entry here as long
      // as IsAdvancedKind knows it.
      if (IsAdvancedKind(r.kind)) {
        return "Advanced techniques: a pattern of the " +
               std::string(AdvancedFamilyName(AdvancedFamilyOf(r))) +
               " family removes a digit - look for it";
      }
      // A single or a pile exclusion arrives here with its cell's block. Without a unit the
      // sentence points to the marked cells.
      return "Look at " + (unit.empty() ? std::string("the marked cells") : unit);
  }
}

std::string NoStepSentence(int trialCell) {
  // An index outside 0..80 means that there is no cell to try and selects the closing sentence
  // instead.
  if (trialCell >= 0 && trialCell <= 80) {
    return "No technique changes anything now - SOLVE CELL STEP can try the two digits of "
           "cell " +
           CellName(trialCell);
  }
  return "No technique changes anything now, and no trial of a two-digit cell finds a "
         "contradiction - the techniques are exhausted";
}

// Begins with a dash because it continues another sentence. The index is not checked, so the
// caller must pass a real cell.
std::string ThenTrialSentence(int trialCell) {
  return " - then the trial of cell " + CellName(trialCell) + " finds the answer";
}

std::string AllKnownSentence() {
  return "Every cell has its answer - there is nothing left to find";
}

std::string MarkedSquaresSentence(std::size_t squares) {
  return squares == 1
             ? "The next step changes the marked cell"
             : "The next step changes the " + Number(static_cast<int>(squares)) + " marked cells";
}

std::string RuledOutSentence(int index, int digit, std::size_t line) {
  // The std::string is needed: adding a char to a plain literal would move the pointer instead of
  // joining text.
  return std::string("Digit ") + DigitChar(digit) + " was ruled out of cell " + CellName(index) +
         " by line " + Number(static_cast<int>(line)) + " of its history:";
}

std::string AnswerSentence(int index, int digit, std::size_t line) {
  return std::string("Digit ") + DigitChar(digit) + " is the answer of cell " + CellName(index) +
         ", left alone by line " + Number(static_cast<int>(line)) + " of its history:";
}

std::string GivenSentence(int index, int digit, std::size_t line) {
  return std::string("Digit ") + DigitChar(digit) + " is a given in cell " + CellName(index) +
         ", entered by line " + Number(static_cast<int>(line)) + " of its history:";
}

std::string StillPossibleSentence(int index, int digit, DigitSet left) {
  // A digit outside 1..9 means that no particular digit is asked about, so the sentence speaks of
  // the cell as a whole.
  std::string text = digit >= 1 && digit <= 9 ? std::string("Digit ") + DigitChar(digit) +
                                                    " is still possible in cell " + CellName(index)
                                              : "Cell " + CellName(index) + " has no answer yet";
  text += kPossibleDigits + 1;  // ") - Possible digits: " without its bracket
  FormatDigits(text, left);
  return text;
}

}  // namespace morva
