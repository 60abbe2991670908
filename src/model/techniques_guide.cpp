// The techniques guide: what each technique looks for, a worked example and the exact texts
// it writes. The texts are built from records by the renderer of model/texts.cpp, so the
// guide always quotes the program's own words.

#include "model/techniques_guide.h"

#include "model/advanced_guide.h"
#include "model/advanced_texts.h"
#include "model/texts.h"

namespace morva {

namespace {

// Builds the guide's sections from example records filled in by hand and rendered by RecordText,
// so the quoted phrases come from the same code as the log's lines. The small helpers turn the
// examples' 1-based rows, units and places into the 0-based fields and bit sets of a record;
// MakeGuide adds the sections in reading order and TechniquesGuide keeps the finished list. The
// two switches lead back from a record to its technique and short name, with the advanced stage
// named by its family. A digit set uses bit d for digit d, but a place set uses bit k for place k
// + 1, so Digits and Places are not interchangeable.
DigitSet Digits(std::initializer_list<int> digits) {
  DigitSet set;
  for (int d : digits) set.set(static_cast<std::size_t>(d));
  return set;
}

// Places 1..9 of a unit as the bit set a record keeps (bit k for place k + 1).
std::uint16_t Places(std::initializer_list<int> places) {
  // Places({3, 7}) sets bits 2 and 6, which is 68. A place of 0 would shift by a negative amount,
  // which is undefined, so the list must stay within 1..9; nine bits then fit the 16-bit result.
  unsigned bits = 0;
  for (int place : places) bits |= 1u << (place - 1);
  return static_cast<std::uint16_t>(bits);
}

// The same record as a note of a cell (row and column 1..9) with the digits left there.
Record Noted(Record record, int row, int column, std::initializer_list<int> left) {
  // The record comes in by value, so a caller can quote its header first and then the same record
  // as a cell note. (4,4) becomes index 3 * 9 + 3 = 30, the inverse of the division by 9 in
  // AppendCellSuffix.
  record.cell = static_cast<std::uint8_t>((row - 1) * 9 + column - 1);
  record.left = Digits(left);
  return record;
}

// Takes the unit as a reader counts it: row 4 is stored as 3 and the renderer adds the 1 back. The
// pointing and box/line examples below call UnitRecord directly and so pass the 0-based number.
Record Unit(RecordKind kind, UnitKind unitKind, int unit) {
  return UnitRecord(kind, unitKind, unit - 1);
}

// The digit is stored as it is, without the shift that units and places need. It works on a copy
// and leaves the cell fields alone, so it can be nested with Noted in either order.
Record WithDigit(Record record, int digit) {
  record.digit = static_cast<std::uint8_t>(digit);
  return record;
}

// The order of the push_back calls is the order of the guide and has to follow the Technique
// enumerators. The ids are typed here as literals and must equal what TechniqueName returns,
// because a record finds its section through TechniqueId.
std::vector<GuideSection> MakeGuide() {
  std::vector<GuideSection> guide;

  {
    // The row reads 5, 3, 7 in the grid but the text lists 3, 5, 7, since FormatDigits walks the
    // set in increasing order.
    Record used = Unit(RecordKind::kUsedDigits, UnitKind::kRow, 1);
    used.digits = Digits({3, 5, 7});
    Record known = MakeRecord(RecordKind::kKnownCount);
    // A free example value: it shows the wording of the count and does not follow from the single
    // row in the grid.
    known.number = 30;
    // The values follow the field order of GuideSection. The looksFor and grid fields have the
    // same type, so swapping their lists would still compile and show the paragraphs as the grid.
    guide.push_back({
        Technique::kUsedDigits,
        "used-digits",
        "Digits already used",
        {"A digit that already stands in a row, a column or a block cannot stand in any other "
         "square of it. MORVA crosses the digits used in a unit out of every open square of "
         "that unit, one unit at a time: all rows, then all columns, then all blocks.",
         "When a square is left with one possible digit, that digit is its answer. After each "
         "kind of unit that gave new answers, the log counts the answers known."},
        {"         col 1  col 2  col 3  col 4  col 5  col 6  col 7  col 8  col 9",
         "row 1:   5      3      .      .      7      .      .      .      ."},
        "Row 1 already holds 3, 5 and 7, so none of its open squares can hold them: (1,3) keeps "
        "1, 2, 4, 6, 8 and 9, and so do (1,4), (1,6), (1,7), (1,8) and (1,9), until their "
        "columns and blocks are looked at.",
        {RecordText(used), RecordText(Noted(used, 1, 3, {1, 2, 4, 6, 8, 9})),
         RecordText(Noted(WithDigit(MakeRecord(RecordKind::kSingle), 4), 1, 3, {4})),
         RecordText(known)},
    });
  }
  {
    // One record gives both phrases: alone it reads "Islands in row 4: this is the only cell with
    // 1", and through Noted the same sentence gets the cell suffix for (4,4). Of the candidate
    // lists in the grid only 1267 contains a 1.
    const Record island = WithDigit(Unit(RecordKind::kIsland, UnitKind::kRow, 4), 1);
    guide.push_back({
        Technique::kIslands,
        "islands",
        "Islands",
        {"A digit that is possible in only one open square of a row, a column or a block must "
         "go there: that square is an island for the digit, and the digit is its answer.",
         "MORVA looks for islands in each unit right after crossing out its used digits, and "
         "again in the blocks after the pointing pairs and the box/line reductions."},
        {"         col 1  col 2  col 3  col 4  col 5  col 6  col 7  col 8  col 9",
         "row 4:   26     267    5      1267   3      8      9      4      27"},
        "Digit 1 is still missing from row 4, and of its open squares only (4,4) can hold it, "
        "so (4,4) holds 1.",
        {RecordText(island), RecordText(Noted(island, 4, 4, {1})),
         RecordText(WithDigit(MakeRecord(RecordKind::kIslandAfterPointing), 1)),
         RecordText(WithDigit(MakeRecord(RecordKind::kIslandAfterBoxLine), 1))},
    });
  }
  {
    // Digits and places must match the grid: 2 and 6 occur only in 2346 (third square) and 2469
    // (seventh). The header names the whole group, while the squares that lose digits are noted
    // with the separate kind kPileExclusion.
    Record pile = Unit(RecordKind::kPileHeader, UnitKind::kRow, 2);
    pile.digits = Digits({2, 6});
    pile.places = Places({3, 7});
    guide.push_back({
        Technique::kPile,
        "pile",
        "Piles",
        {"When some digits (two to seven of them) are each possible in exactly as many squares "
         "of a unit, and those are the same squares, the squares hold those digits between "
         "them: they can ONLY contain those digits, and every other digit is crossed out of "
         "them. (Elsewhere this is called a hidden pair, triple or subset.)",
         "The cells of a Pile are counted by their place in the unit: in a row from the left, "
         "in a column from the top, in a block row by row from the top left."},
        {"         col 1  col 2  col 3  col 4  col 5  col 6  col 7  col 8  col 9",
         "row 2:   1459   8      2346   7      1345   139    2469   149    13459"},
        "Digits 2 and 6 are possible only in (2,3) and (2,7): two digits in two squares, so "
        "those squares hold 2 and 6 between them. (2,3) loses 3 and 4 and keeps 2, 6; (2,7) "
        "loses 4 and 9 and keeps 2, 6.",
        {RecordText(pile), RecordText(Noted(MakeRecord(RecordKind::kPileExclusion), 2, 3, {2, 6}))},
    });
  }
  {
    // Digits {1, 8} and places {1, 8} are equal here only by chance: the squares at places 1 and 8
    // of the column happen to hold the digits 1 and 8. Unlike a Pile, a Chain has no kind of its
    // own for the cell note, so the header record is reused: 4789 loses 8 and leaves 4, 7, 9.
    Record chain = Unit(RecordKind::kChain, UnitKind::kColumn, 3);
    chain.digits = Digits({1, 8});
    chain.places = Places({1, 8});
    guide.push_back({
        Technique::kChain,
        "chain",
        "Chains",
        {"When two or three squares of a unit can hold, between them, only as many digits as "
         "there are squares, those digits go into those squares: they are limited to them, and "
         "no other square of the unit can hold them. (Elsewhere this is called a naked pair or "
         "triple.)",
         "As in a Pile, the cells are counted by their place in the unit."},
        {"            row 1  row 2  row 3  row 4  row 5  row 6  row 7  row 8  row 9",
         "column 3:   18     4789   6      1478   2      3      479    18     5"},
        "(1,3) and (8,3) can each hold only 1 or 8, so one of them is 1 and the other 8. No "
        "other square of column 3 can hold 1 or 8: (2,3) keeps 4, 7, 9 and (4,3) keeps 4, 7.",
        {RecordText(chain), RecordText(Noted(chain, 2, 3, {4, 7, 9}))},
    });
  }
  {
    // For the pointing kinds the unit number is a block, although the unit kind says row: the kind
    // only tells whether the lines are rows or columns. Here unit 0 is block 1.
    Record one = WithDigit(UnitRecord(RecordKind::kPointingOne, UnitKind::kRow, 0), 4);
    // Counted from 0: the line within the block, then the two other blocks. {1, 1, 2} reads as row
    // 2 and blocks 2, 3; this kind's text does not use the fourth value.
    one.p = {1, 1, 2, 0};
    Record two = WithDigit(UnitRecord(RecordKind::kPointingTwo, UnitKind::kRow, 0), 4);
    // The layout differs from the record above: the second block, the two lines, then the block
    // that loses the digit. {1, 0, 1, 2} with unit 0 reads as blocks 1, 2, rows 1, 2 and block 3.
    // It shows the wording; the worked example follows the first record.
    two.p = {1, 0, 1, 2};
    guide.push_back({
        Technique::kPointing,
        "pointing",
        "Pointing pairs and triples (PointingPairsAndTriples)",
        {"When a digit's possible squares in a block all lie in one row (or one column), the "
         "digit must stand in that row inside the block, so it cannot stand in that row in the "
         "other two blocks it crosses.",
         "The same holds for two blocks of a band whose possible squares for a digit lie in the "
         "same two rows (or columns): the third block cannot hold the digit in those rows. The "
         "texts name a row or column by its place 1 to 3 within the block."},
        {"where digit 4 is possible:", "          block 1    block 2    block 3",
         "row 1:    . . .      . 4 .      4 . 4", "row 2:    4 4 .      . . 4      . 4 .",
         "row 3:    . . .      4 . .      . . 4"},
        "In block 1, digit 4 is possible only in row 2, so it cannot stand in row 2 in blocks "
        "2 and 3: (2,6) and (2,8) lose 4.",
        {RecordText(one), RecordText(two)},
    });
  }
  {
    // Unit 4 counted from 0 is row 5, the row of the worked example. Places 1 and 2 are counted
    // along the row, so the text ends in "limited to cells 1, 2".
    Record boxLine = WithDigit(UnitRecord(RecordKind::kBoxLine, UnitKind::kRow, 4), 7);
    boxLine.places = Places({1, 2});
    guide.push_back({
        Technique::kBoxLine,
        "box-line",
        "Box/line reduction (BoxLineReduction)",
        {"When a digit's possible squares in a row (or a column) all lie in one block, the digit "
         "must stand in that part of the line, so no other square of that block can hold it.",
         "The cells are counted by their place in the line."},
        {"where digit 7 is possible:", "          block 4    block 5    block 6",
         "row 4:    7 . 7      . . .      . . .", "row 5:    7 7 .      . . .      . . .",
         "row 6:    . 7 .      . . .      . . ."},
        "In row 5, digit 7 is possible only in (5,1) and (5,2), both in block 4. So 7 stands in "
        "row 5 inside block 4, and the other squares of block 4 lose it: (4,1), (4,3) and "
        "(6,2).",
        {RecordText(boxLine)},
    });
  }
  // The advanced stage comes between the intersections and the trial.
  AppendAdvancedGuideSections(guide);
  {
    Record contradiction = WithDigit(MakeRecord(RecordKind::kTrialContradiction), 2);
    // The square's index, then its two digits: (3,4) is 2 * 9 + 3 = 21, holding 2 or 7. The digit
    // field separately keeps the one that was tried and failed, here 2, so the text can say that
    // the other one must stand.
    contradiction.p = {21, 2, 7, 0};
    // No digit is set, because the text for two equal outcomes names only the square and its two
    // candidates.
    Record same = MakeRecord(RecordKind::kTrialSame);
    same.p = {21, 2, 7, 0};
    guide.push_back({
        Technique::kTrial,
        "trial",
        "The trial of a two-digit square",
        {"When no technique changes anything, SOLVE CELL STEP and SOLVE PUZZLE try a square that "
         "can hold only two digits. MORVA assumes the first digit and solves as far as the "
         "techniques go; if some open square is then left without any possible digit, the "
         "assumption was wrong and the square holds the other digit. Otherwise it tries the "
         "second digit the same way.",
         "If neither digit leads to a contradiction nothing is learnt: the board is put back as "
         "it was and the next two-digit square is tried. The texts the techniques write while "
         "trying stay in the log, before the trial's own text. SINGLE STEP never tries."},
        {"square (3,4): possible 2, 7",
         "assume 2 in (3,4) -> ... -> (3,9) has no possible digit left", "so (3,4) holds 7"},
        "Assuming 2 in (3,4) leaves (3,9) without any possible digit, so 2 is wrong and (3,4) "
        "holds 7.",
        {RecordText(Noted(MakeRecord(RecordKind::kTesting), 3, 4, {2})), RecordText(contradiction),
         RecordText(Noted(MakeRecord(RecordKind::kContradiction), 3, 4, {7})), RecordText(same)},
    });
  }
  return guide;
}

}  // namespace

// Groups kinds by the guide section that explains their text. The switch has no default, so a
// compiler that warns about unhandled enumerators can point out a new kind here; until it gets a
// case, such a kind falls through to the last return and has no technique.
std::optional<Technique> TechniqueOf(const Record& record) {
  switch (record.kind) {
    case RecordKind::kText:
      return std::nullopt;
    case RecordKind::kUsedDigits:
    case RecordKind::kSingle:
    case RecordKind::kKnownCount:
      return Technique::kUsedDigits;
    case RecordKind::kFish:
    case RecordKind::kFinnedFish:
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing:
    case RecordKind::kWWing:
    case RecordKind::kColouring:
    case RecordKind::kUniqueRectangle:
    case RecordKind::kXChain:
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain:
      return Technique::kAdvanced;
    // An island found after a pointing pair or a box/line reduction still counts as an island,
    // since its text gives the island's reason and is quoted in that section.
    case RecordKind::kIsland:
    case RecordKind::kIslandAfterPointing:
    case RecordKind::kIslandAfterBoxLine:
      return Technique::kIslands;
    case RecordKind::kPileHeader:
    case RecordKind::kPileExclusion:
      return Technique::kPile;
    case RecordKind::kChain:
      return Technique::kChain;
    case RecordKind::kPointingOne:
    case RecordKind::kPointingTwo:
      return Technique::kPointing;
    case RecordKind::kBoxLine:
      return Technique::kBoxLine;
    case RecordKind::kTesting:
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
    case RecordKind::kContradiction:
      return Technique::kTrial;
  }
  return std::nullopt;
}

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
std::string_view TechniqueName(Technique technique) {
  switch (technique) {
    case Technique::kUsedDigits:
      return "used-digits";
    case Technique::kIslands:
      return "islands";
    case Technique::kPile:
      return "pile";
    case Technique::kChain:
      return "chain";
    case Technique::kPointing:
      return "pointing";
    case Technique::kBoxLine:
      return "box-line";
    case Technique::kAdvanced:
      return "advanced";
    case Technique::kTrial:
      return "trial";
  }
  return "";
}

std::string TechniqueId(const Record& record) {
  const std::optional<Technique> technique = TechniqueOf(record);
  if (!technique) return "";
  // The single name "advanced" would not tell the families apart, so for these records the id is
  // the family's name. AdvancedFamilyOf is asked only after the kind is known to be advanced.
  if (*technique == Technique::kAdvanced) {
    return std::string(AdvancedFamilyName(AdvancedFamilyOf(record)));
  }
  return std::string(TechniqueName(*technique));
}

const std::vector<GuideSection>& TechniquesGuide() {
  // Built on the first call and kept until the program ends, so callers can hold the reference.
  // The language makes this first initialisation safe when several threads call at once.
  static const std::vector<GuideSection> guide = MakeGuide();
  return guide;
}

std::string_view GuideTitle() { return "The techniques"; }

// The introduction promises the order of trying and the restart after every change, so it has to
// be kept in step with the order of the sections and with the solver.
std::string_view GuideIntroduction() {
  return "MORVA solves the way a person would: it tries these techniques in this order and, "
         "after every change, starts again with the first. Every text in the list, in a "
         "square's history and in a lesson was written by one of them; the texts each one "
         "writes are quoted in its section, so that any text can be matched to its "
         "explanation.";
}

}  // namespace morva
