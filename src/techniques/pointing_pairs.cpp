#include "techniques/pointing_pairs.h"

#include <bit>
#include <cassert>

#include "model/texts.h"

namespace morva {

namespace {

using Mask = LineMask;

// Bands run across (rows), stacks down (columns).
struct Orientation {
  bool rows;
};

constexpr Orientation kRows{true};
constexpr Orientation kColumns{false};

Record OneBlockMessage(const Orientation& o, int block, int digit, int line, int other1,
                       int other2) {
  Record message = UnitRecord(RecordKind::kPointingOne, LineKind(o.rows), block);
  message.digit = static_cast<std::uint8_t>(digit);
  message.p = {static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(other1),
               static_cast<std::uint8_t>(other2), 0};
  return message;
}

Record TwoBlockMessage(const Orientation& o, int block, int matching, int digit, int lineA,
                       int lineB, int target) {
  Record message = UnitRecord(RecordKind::kPointingTwo, LineKind(o.rows), block);
  message.digit = static_cast<std::uint8_t>(digit);
  message.p = {static_cast<std::uint8_t>(matching), static_cast<std::uint8_t>(lineA),
               static_cast<std::uint8_t>(lineB), static_cast<std::uint8_t>(target)};
  return message;
}

// For the block lines of one digit in a band (stack), as CandidateBoards::BlockMatrix gives
// them (bit 3j + k: line k of the j-th block), whether PointInBand would remove anything.
// Its first removal is decided on the lines as they were read, so by these 9 bits alone;
// most bands of most passes remove nothing, and are passed over on one look.
constexpr std::array<bool, 512> kPointingRemoves = [] {
  std::array<bool, 512> removes{};
  for (unsigned x = 0; x < 512; ++x) {
    for (unsigned j = 0; j < 3; ++j) {
      const unsigned m = x >> (3 * j) & 7u;
      const unsigned a = x >> (3 * (j == 0 ? 1 : 0)) & 7u;
      const unsigned b = x >> (3 * (j == 2 ? 1 : 2)) & 7u;
      const int lines = std::popcount(m);
      // One line: either other block holds it. Two lines: the same two in one other block,
      // and the third block holds either.
      if (lines == 1 && ((a | b) & m) != 0) removes[x] = true;
      if (lines == 2 && ((a == m && (b & m) != 0) || (a != m && b == m && (a & m) != 0))) {
        removes[x] = true;
      }
    }
  }
  return removes;
}();

bool RemoveFromBlockLine(const Orientation& o, BlockView& view, int line, int digit,
                         const Record& message) {
  return o.rows ? RemoveFromBlockRow(view, line, digit, message)
                : RemoveFromBlockColumn(view, line, digit, message);
}

// One band (rows) or stack (columns) for one digit. The masks were read once before the
// call and stay as they were while cells lose the digit, so a deduction can be met again
// from another block; it is logged only when it still removes something. Whether a block
// line still holds the digit, and so whether a message is worth building, is read from the
// bitboards as they are now. Returns the stop flag: in single-step mode, whether anything
// was removed.
bool PointInBand(const Orientation& o, std::array<BlockView, 9>& views,
                 const std::array<int, 3>& blocks, const std::array<Mask, 3>& masks, int digit,
                 Board& board, bool singleStep) {
  const CandidateBoards& places = board.Bitboards();
  bool stop = false;
  for (std::size_t j = 0; j < 3; ++j) {
    // The two other blocks, in increasing block number.
    const std::size_t o1 = j == 0 ? 1 : 0;
    const std::size_t o2 = j == 2 ? 1 : 2;
    const Mask& m = masks[j];

    if (m.count() == 1) {
      // The value is 1, 2 or 4; shifted right once it gives the block line 0, 1 or 2.
      const int line = static_cast<int>(m.to_ulong() >> 1);
      if (!places.BlockLineHas(o.rows, digit, blocks[o1], line) &&
          !places.BlockLineHas(o.rows, digit, blocks[o2], line)) {
        continue;
      }
      const Record message = OneBlockMessage(o, blocks[j], digit, line, blocks[o1], blocks[o2]);
      bool leave = false;
      for (std::size_t other : {o1, o2}) {
        if (RemoveFromBlockLine(o, views[static_cast<std::size_t>(blocks[other])], line, digit,
                                message)) {
          board.AppendToLog(message.Bare());
          if (singleStep) {
            stop = true;
            leave = true;
            break;
          }
        }
      }
      if (leave) break;
    } else if (m.count() == 2) {
      std::size_t matching = 0;
      std::size_t target = 0;
      if (masks[o1].count() == 2 && masks[o1] == m) {
        matching = o1;
        target = o2;
      } else if (masks[o2].count() == 2 && masks[o2] == m) {
        matching = o2;
        target = o1;
      } else {
        continue;
      }
      const int lineA = static_cast<int>(m.find_first());
      const int lineB = static_cast<int>(m.find_next(m.find_first()));
      if (!places.BlockLineHas(o.rows, digit, blocks[target], lineA) &&
          !places.BlockLineHas(o.rows, digit, blocks[target], lineB)) {
        continue;
      }
      const Record message =
          TwoBlockMessage(o, blocks[j], blocks[matching], digit, lineA, lineB, blocks[target]);
      for (int line : {lineA, lineB}) {
        if (RemoveFromBlockLine(o, views[static_cast<std::size_t>(blocks[target])], line, digit,
                                message)) {
          board.AppendToLog(message.Bare());
          if (singleStep) {
            // Only the two lines are left; the next current block is still examined.
            stop = true;
            break;
          }
        }
      }
    }
  }
  return stop;
}

}  // namespace

void PointingPairsAndTriples(Board& board, std::array<BlockView, 9>& views, bool singleStep) {
  assert(board.BitboardsAgree());
  const CandidateBoards& places = board.Bitboards();
  bool stop = false;
  for (int s = 0; s <= 6 && !stop; s += 3) {
    const int band = s / 3;
    for (int d = 1; d <= 9 && !stop; ++d) {
      for (const Orientation* o : {&kRows, &kColumns}) {
        if (stop) break;
        // A band (stack) that would lose nothing is passed over on one look at its lines.
        const unsigned lines = places.BlockMatrix(o->rows, d, band);
        if (!kPointingRemoves[lines]) continue;
        std::array<int, 3> blocks{};
        std::array<Mask, 3> masks{};
        for (std::size_t j = 0; j < 3; ++j) {
          // A band runs across (s, s+1, s+2); the stack of the same number runs down.
          blocks[j] = o->rows ? s + static_cast<int>(j) : band + 3 * static_cast<int>(j);
          masks[j] = Mask::FromBits(lines >> (3 * j));
        }
        stop = PointInBand(*o, views, blocks, masks, d, board, singleStep);
      }
    }
  }
}

}  // namespace morva
