// The techniques guide's sections for the advanced stage, one per family in the order the
// stage tries them, each with the exact texts its records render to.

#include "model/advanced_guide.h"

#include <array>
#include <initializer_list>

#include "model/advanced_texts.h"
#include "model/texts.h"

namespace morva {

namespace {

// Takes the 1-based row and column of the prose and gives the 0-based cell: (6,1) is 5 * 9 + 0 =
// 45, and (9,9) is 80.
std::uint8_t CellAt(int row, int column) {
  return static_cast<std::uint8_t>((row - 1) * 9 + column - 1);
}

// Lines 1..9 as the 9-bit mask the fish records keep.
unsigned Lines(std::initializer_list<int> lines) {
  unsigned bits = 0;
  // Line n sets bit n - 1, so {2, 4} gives 2 + 8 = 10. A line must be at least 1, or the shift
  // count would be negative.
  for (const int line : lines) bits |= 1u << (line - 1);
  return bits;
}

DigitSet DigitsOf(std::initializer_list<int> digits) {
  DigitSet set;
  // Here the digit itself is the bit number, without the shift by one that Lines makes.
  for (const int d : digits) set.set(static_cast<std::size_t>(d));
  return set;
}

// The record as the note of cell (row, column) with the digits left there.
std::string NoteText(Record record, int row, int column, std::initializer_list<int> left) {
  // Works on its own copy, so a caller's record keeps its fields. `left` holds what remains after
  // the step, not what was removed. The text then comes from RecordText, which the lesson's step
  // texts use as well, so the guide shows the wording a reader meets there.
  record.cell = CellAt(row, column);
  record.left = DigitsOf(left);
  return RecordText(record);
}

// Packs a fish whose base lines are rows: the base mask goes to `places`, the cover columns to
// `number` and the count of lines to p[0]. For the X-Wing below, rows {2, 4} give 10 and columns
// {1, 8} give 1 + 128 = 129.
Record Fish(RecordKind kind, int size, int digit, std::initializer_list<int> base,
            std::initializer_list<int> cover) {
  Record record = MakeRecord(kind);
  record.unitKind = UnitKind::kRow;
  record.digit = static_cast<std::uint8_t>(digit);
  record.places = static_cast<std::uint16_t>(Lines(base));
  // The columns take the lowest nine bits; the finned example puts its fins higher up in the same
  // field.
  record.number = Lines(cover);
  record.p[0] = static_cast<std::uint8_t>(size);
  return record;
}

// Each node is row, column and a third value, which is a digit in the chains and a colour in the
// colouring example. The order of the nodes is the order of the chain and has to follow the links
// told in the prose.
Record Chain(RecordKind kind, int digit, std::initializer_list<std::array<int, 3>> nodes,
             int type = 0) {
  std::vector<PatternNode> pattern;
  for (const auto& [row, column, d] : nodes) {
    pattern.push_back({CellAt(row, column), static_cast<std::uint8_t>(d)});
  }
  Record record = MakeRecord(kind);
  record.digit = static_cast<std::uint8_t>(digit);
  record.p[0] = static_cast<std::uint8_t>(type);
  // Here `number` stands for the stored node list, not for a mask of lines as in Fish.
  record.number = InternPattern(pattern);
  return record;
}

// Closes the looksFor text of each section below. It says that the sections stand in the order the
// stage tries them, so moving a section would make this paragraph untrue.
constexpr const char* kStage =
    "It belongs to the advanced stage, which runs only when asked for (--techniques advanced, "
    "or Puzzle > Advanced Techniques): after the intersections change nothing and before the "
    "trial, the stage tries its techniques in the order of these sections and applies the "
    "first pattern it finds.";

}  // namespace

// Adds to the end of the list and leaves the earlier sections alone. Each entry is filled by
// position: technique, id, title, what it looks for, worked grid, conclusion, texts. The examples
// are written by hand and nothing here checks them against a solver, so a square changed in a
// record must be changed in the grid and the conclusion too.
void AppendAdvancedGuideSections(std::vector<GuideSection>& guide) {
  guide.push_back({
      Technique::kAdvanced,
      "x-wing",
      "X-Wing",
      {"When a digit's possible squares in two rows lie in the same two columns, the digit "
       "stands at two opposite corners of that rectangle, so each of the two columns has its "
       "digit in one of those rows and no other square of the columns can hold it. The same "
       "holds with rows and columns swapped.",
       kStage},
      {"where digit 7 is possible:", "          column 1   column 8",
       "row 2:       7          7      (nowhere else in row 2)",
       "row 4:       7          7      (nowhere else in row 4)", "row 6:       7          ."},
      "Digit 7 stands in (2,1) and (4,8), or in (2,8) and (4,1); either way column 1 has its 7 "
      "in row 2 or 4, so (6,1) loses 7.",
      {NoteText(Fish(RecordKind::kFish, 2, 7, {2, 4}, {1, 8}), 6, 1, {3, 5})},
  });
  // Column 6 has its 4 in rows 1 and 8, column 7 in rows 5 and 8, column 9 in rows 1 and 5, so no
  // base row needs all three columns. The loser (3,6) lies in a cover column but outside the base
  // rows.
  guide.push_back({
      Technique::kAdvanced,
      "swordfish",
      "Swordfish",
      {"The X-Wing with three lines: when a digit's possible squares in three rows all lie in "
       "the same three columns (each row in two or three of them), the three rows take the "
       "digit once in each of those columns, and no other square of the columns can hold it.",
       kStage},
      {"where digit 4 is possible:", "          column 6   column 7   column 9",
       "row 1:       4          .          4", "row 5:       .          4          4",
       "row 8:       4          4          .", "row 3:       4          .          ."},
      "Rows 1, 5 and 8 hold their 4 in columns 6, 7 and 9, one each, so (3,6) loses 4.",
      {NoteText(Fish(RecordKind::kFish, 3, 4, {1, 5, 8}, {6, 7, 9}), 3, 6, {2, 8})},
  });
  // Each base row has just two of the four columns: 3 and 4, 4 and 5, 3 and 8, 5 and 8. Together
  // they still use no more than four, which is all the pattern asks.
  guide.push_back({
      Technique::kAdvanced,
      "jellyfish",
      "Jellyfish",
      {"The same with four lines: four rows whose possible squares for a digit lie in the same "
       "four columns; the other squares of those columns lose the digit.",
       kStage},
      {"where digit 9 is possible, rows 2, 3, 5, 7 only in columns 3, 4, 5, 8:",
       "row 2:  . . 9 9 . . . . .", "row 3:  . . . 9 9 . . . .", "row 5:  . . 9 . . . . 9 .",
       "row 7:  . . . . 9 . . 9 .", "row 9:  . . 9 . . . . . ."},
      "The four rows fill columns 3, 4, 5 and 8 with their 9s, so (9,3) loses 9.",
      {NoteText(Fish(RecordKind::kFish, 4, 9, {2, 3, 5, 7}, {3, 4, 5, 8}), 9, 3, {1, 6})},
  });
  {
    // Starts as a plain fish with columns 6 and 8 in the low bits of `number`. The fins are then
    // or-ed in from bit 16 up, places 3 and 5 landing on bits 19 and 21, so the cover mask stays
    // as it was.
    Record finned = Fish(RecordKind::kFinnedFish, 2, 5, {5, 8}, {6, 8});
    // The fins (8,7) and (8,9): in block 9 (p[1] 8), the first and last place of its middle
    // row (places 3 and 5 from 0).
    finned.number |= (1u << 3 | 1u << 5) << 16;
    // The block counts from 0 as well.
    finned.p[1] = 8;
    finned.p[2] = 1;
    // Row 8 keeps only column 8 inside the cover, which is the sashimi case of the text. The loser
    // (9,8) meets both conditions: it is in cover column 8 and in block 9 with the fins.
    guide.push_back({
        Technique::kAdvanced,
        "finned-fish",
        "Finned and sashimi fish",
        {"A fish (X-Wing, Swordfish, Jellyfish) whose base lines hold the digit in a few more "
         "squares, the fins, all in one block. Either the fish stands, or a fin holds the digit; "
         "so a square that the fish would clear and that also lies in the fins' block loses "
         "the digit. A sashimi fish is one in which a base line keeps only one square inside "
         "the cover lines.",
         kStage},
        {"where digit 5 is possible:", "          column 6   column 8   column 7   column 9",
         "row 5:       5          5          .          .",
         "row 8:       .          5          5          5      (fins (8,7), (8,9))",
         "row 9:       .          5          .          ."},
        "If neither fin holds 5, rows 5 and 8 form an X-Wing in columns 6 and 8; if one does, "
        "(9,8) sees it. Either way (9,8) loses 5.",
        {NoteText(finned, 9, 8, {1, 4})},
    });
  }
  {
    Record wing = MakeRecord(RecordKind::kXYWing);
    // The pivot comes first, then the two wings; the last place isn't used by this pattern.
    wing.p = {CellAt(2, 8), CellAt(1, 9), CellAt(5, 8), 0};
    // The pivot's two digits, x and y. The digit z that the wings share is kept in `digit` and
    // isn't among them. (4,9) sees (1,9) in column 9 and (5,8) in block 6, so its 4 goes and 2 is
    // left.
    wing.digits = DigitsOf({1, 9});
    wing.digit = 4;
    guide.push_back({
        Technique::kAdvanced,
        "xy-wing",
        "XY-Wing",
        {"A square with two digits x and y (the pivot) sees two squares with x, z and y, z "
         "(the wings). Whichever digit the pivot takes, one wing must hold z, so a square "
         "that sees both wings cannot.",
         kStage},
        {"(2,8): 1, 9   pivot", "(1,9): 1, 4   wing, sees the pivot in block 3",
         "(5,8): 4, 9   wing, sees the pivot in column 8", "(4,9): 2, 4   sees both wings"},
        "If (2,8) is 1, (1,9) is 4; if it is 9, (5,8) is 4. So (4,9) loses 4.",
        {NoteText(wing, 4, 9, {2})},
    });
  }
  {
    Record wing = MakeRecord(RecordKind::kXYZWing);
    wing.p = {CellAt(3, 5), CellAt(1, 4), CellAt(3, 1), 0};
    // Here the pivot holds z as well, so `digits` has all three and `digit` repeats the 1 that is
    // removed. If the pivot is 2, (1,4) is 1; if it is 4, (3,1) is 1; otherwise the pivot is 1
    // itself.
    wing.digits = DigitsOf({1, 2, 4});
    wing.digit = 1;
    guide.push_back({
        Technique::kAdvanced,
        "xyz-wing",
        "XYZ-Wing",
        {"The XY-Wing with a pivot of three digits x, y, z and wings x, z and y, z. Whichever "
         "digit the pivot takes, z is in the pivot or a wing, so a square that sees all three "
         "cannot hold it.",
         kStage},
        {"(3,5): 1, 2, 4   pivot", "(1,4): 1, 2      wing in block 2",
         "(3,1): 1, 4      wing in row 3", "(3,6): 1, 8      sees all three"},
        "Digit 1 is in (3,5), (1,4) or (3,1), and (3,6) sees each of them, so it loses 1.",
        {NoteText(wing, 3, 6, {8})},
    });
  }
  {
    // The unit number counts from 0, so 5 is row 6, unlike the 1-based arguments of CellAt below.
    Record wing = UnitRecord(RecordKind::kWWing, UnitKind::kRow, 5);
    // First the two squares of the pair, then the two ends of the link in the same order: (6,3)
    // sees (4,3), and (6,7) sees (5,8).
    wing.p = {CellAt(4, 3), CellAt(5, 8), CellAt(6, 3), CellAt(6, 7)};
    wing.digits = DigitsOf({3, 7});
    // The digit to remove. The linking digit is the other one of `digits`, here 3. If (4,3) is 3,
    // (6,3) is not, so (6,7) is 3 and (5,8) must be 7.
    wing.digit = 7;
    guide.push_back({
        Technique::kAdvanced,
        "w-wing",
        "W-Wing",
        {"Two squares that do not see each other hold the same two digits, and a unit holds one "
         "of them only in two squares, one seeing each of the pair. If the first square took "
         "that digit, its linked square could not, the other linked square would, and the "
         "second square could not: so one of the pair holds the other digit, and a square that "
         "sees both cannot.",
         kStage},
        {"(4,3): 3, 7     (5,8): 3, 7", "row 6: digit 3 only in (6,3) and (6,7)",
         "(6,3) sees (4,3), (6,7) sees (5,8)", "(4,8): 2, 7    sees both"},
        "One of (4,3) and (5,8) is 7, so (4,8) loses 7.",
        {NoteText(wing, 4, 8, {2})},
    });
  }
  {
    // The third value is a colour here: 1 for A and 2 for B. The nodes are grouped by colour, not
    // listed along the links. The loser (8,8) sees (2,8) in column 8 and (8,3) in row 8.
    Record trap = Chain(RecordKind::kColouring, 4, {{1, 3, 1}, {2, 8, 1}, {2, 1, 2}, {8, 3, 2}});
    guide.push_back({
        Technique::kAdvanced,
        "simple-colouring",
        "Simple colouring",
        {"Join the squares of one digit that are the digit's only two squares in some unit, and "
         "colour them in turn A, B, A, ...: one colour holds the digit everywhere. Colour wrap: "
         "two squares of one colour see each other, so that colour is false and all its squares "
         "lose the digit. Colour trap: a square outside the chain that sees both colours loses "
         "the digit.",
         kStage},
        {"digit 4: (1,3) A = (2,1) B in block 1, (2,1) B = (2,8) A in row 2,",
         "         (1,3) A = (8,3) B in column 3", "(8,8): sees (2,8) A and (8,3) B"},
        "Either the A squares or the B squares hold 4; (8,8) sees one of each, so it loses 4.",
        {NoteText(trap, 8, 8, {1, 6})},
    });
  }
  {
    Record rectangle = MakeRecord(RecordKind::kUniqueRectangle);
    // The corners go round the rectangle, so neighbours in the list share a row or a column, and
    // the corner with the extra digit comes last.
    rectangle.p = {CellAt(6, 7), CellAt(8, 7), CellAt(8, 9), CellAt(6, 9)};
    // Both digits of the pair leave the last corner, so `digit` is not set as it is for the wings.
    // From 2, 4, 7 only 2 remains.
    rectangle.digits = DigitsOf({4, 7});
    guide.push_back({
        Technique::kAdvanced,
        "unique-rectangle",
        "Unique rectangle",
        {"Four squares on two rows, two columns and two blocks. If all four held only the same "
         "two digits, the digits could be swapped and the puzzle would have two solutions. So "
         "when three corners hold only the pair, the fourth cannot hold either digit of it. "
         "This rests on the puzzle having one solution, as every proper puzzle has.",
         kStage},
        {"           column 7   column 9", "row 6:       4, 7     2, 4, 7",
         "row 8:       4, 7       4, 7"},
        "(6,9) must not complete the rectangle, so it loses 4 and 7 and holds 2.",
        {NoteText(rectangle, 6, 9, {2})},
    });
  }
  {
    // Strong and weak links take turns from the first pair on: nodes 1-2, 3-4 and 5-6 are strong,
    // 2-3 and 4-5 weak. An even number of nodes is what makes the chain end on a strong link.
    Record chain = Chain(RecordKind::kXChain, 9,
                         {{2, 4, 9}, {5, 4, 9}, {6, 6, 9}, {6, 7, 9}, {4, 9, 9}, {4, 3, 9}});
    guide.push_back({
        Technique::kAdvanced,
        "x-chain",
        "X-Chain",
        {"A chain of squares of one digit whose links alternate: strong (=, the digit's only two "
         "squares in a unit: if one is false the other is true) and weak (-, two squares that "
         "see each other: if one is true the other is false). Starting and ending with a strong "
         "link, one of its two ends holds the digit, so a square that sees both ends cannot. "
         "The stage takes a shortest chain, of 3 to 11 links.",
         kStage},
        {"digit 9: (2,4) = (5,4) in column 4, (5,4) - (6,6) in block 5,",
         "         (6,6) = (6,7) in row 6, (6,7) - (4,9) in block 6, (4,9) = (4,3) in row 4",
         "(2,3): sees (2,4) and (4,3)"},
        "(2,4) or (4,3) holds 9, and (2,3) sees both, so it loses 9.",
        {NoteText(chain, 2, 3, {1, 5})},
    });
  }
  {
    // Each square appears twice, with the digit it is entered by and the digit it leaves by, so
    // four squares make eight nodes and neighbouring squares meet on one digit. If (4,9) is not 1
    // it is 9, then (4,2) is 3, (5,1) is 8 and (8,1) is 1.
    Record chain = Chain(
        RecordKind::kXYChain, 1,
        {{4, 9, 1}, {4, 9, 9}, {4, 2, 9}, {4, 2, 3}, {5, 1, 3}, {5, 1, 8}, {8, 1, 8}, {8, 1, 1}});
    guide.push_back({
        Technique::kAdvanced,
        "xy-chain",
        "XY-Chain",
        {"A chain of squares with two digits each, each square leaving by the digit the next "
         "one enters with. If the first square is not x, the chain forces the last to be x; so "
         "one end is x, and a square that sees both ends cannot be.",
         kStage},
        {"(4,9): 1, 9 - (4,2): 9, 3 - (5,1): 3, 8 - (8,1): 8, 1", "(8,9): 1, 6   sees both ends"},
        "(4,9) or (8,1) is 1, so (8,9) loses 1.",
        {NoteText(chain, 8, 9, {6})},
    });
  }
  {
    // A square is listed twice where the chain changes digit inside it, as in (6,6) and (5,4), and
    // once where it passes on the same digit, as in (4,6) and (8,6). This is also the one chain
    // here that sets a type; the others leave it at 0.
    Record same = Chain(RecordKind::kAlternatingChain, 9,
                        {{6, 6, 9}, {6, 6, 5}, {5, 4, 5}, {5, 4, 6}, {4, 6, 6}, {8, 6, 6}}, 1);
    guide.push_back({
        Technique::kAdvanced,
        "aic",
        "Alternating inference chain",
        {"The chain with every kind of link: strong and weak links between squares of one digit, "
         "and between the digits of one square (a square's only two digits are strongly "
         "linked; any two of its digits weakly). One end is true. Ends of one digit clear the "
         "squares that see both; ends of two digits in squares that see each other clear each "
         "end's digit from the other end's square; both ends in one square leave it only "
         "their two digits.",
         kStage},
        {"9 in (6,6) = 5 in (6,6) - 5 in (5,4) = 6 in (5,4) - 6 in (4,6) = 6 in (8,6)",
         "(6,6) and (8,6) share column 6"},
        "(6,6) holds 9 or (8,6) holds 6: so (6,6) cannot be 6 and (8,6) cannot be 9.",
        {NoteText(same, 6, 6, {5, 9})},
    });
  }
}

}  // namespace morva
