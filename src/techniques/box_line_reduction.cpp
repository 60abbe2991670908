#include "techniques/box_line_reduction.h"

#include <array>

#include "model/texts.h"

namespace morva {

namespace {

// Places 0..8 of a line as the bits of one word; segment s covers the places 3s, 3s+1,
// 3s+2, the cells the line shares with one block:
//
//   place:    0 1 2 | 3 4 5 | 6 7 8
//   segment:    0   |   1   |   2
constexpr unsigned SegmentPlaces(int s) { return 0b111u << (3 * s); }

Record BoxLineMessage(bool rows, int line, int digit, unsigned places) {
  Record message = UnitRecord(RecordKind::kBoxLine, rows ? 0 : 1, line);
  message.digit = static_cast<std::uint8_t>(digit);
  message.places = static_cast<std::uint16_t>(places);
  return message;
}

}  // namespace

void BoxLineReduction(Board& board, std::array<BlockView, 9>& views, bool singleStep) {
  bool stop = false;
  for (const bool rows : {true, false}) {
    if (stop) return;
    for (int i = 0; i <= 8; ++i) {
      if (stop) return;
      const UnitCells& line = board.Unit(rows ? 0 : 1, i);
      for (int d = 1; d <= 9; ++d) {
        if (stop) return;
        // The line and the blocks it crosses all lie in one band (stack): where a digit
        // removed nothing, and the band has not changed since, it is passed over.
        const std::uint64_t stamp = board.BandStamp(rows, i / 3);
        const auto m = static_cast<std::size_t>((rows ? 0 : 90) + i * 10 + d);
        if (board.memo.boxLine[m] == stamp) continue;
        bool removedAny = false;
        bool placed = false;
        unsigned places = 0;
        for (std::size_t k = 0; k < 9; ++k) {
          if (line[k]->answer == d) placed = true;
          if (MayHold(*line[k], d)) places |= 1u << k;
        }
        const std::size_t placeCount = CountBits(places);
        // A placed digit needs no reduction; more than three places cannot fit one block.
        if (placed || placeCount > 3) {
          board.memo.boxLine[m] = stamp;
          continue;
        }

        for (int s = 0; s <= 2; ++s) {
          if (stop) return;
          const unsigned inSegment = places & SegmentPlaces(s);
          if (inSegment == 0 || CountBits(inSegment) < placeCount) continue;

          const int block = rows ? 3 * (i / 3) + s : 3 * s + i / 3;
          BlockView& view = views[static_cast<std::size_t>(block)];
          bool anyToRemove = false;
          for (int t = 0; t <= 2; ++t) {
            if (t != i % 3 && BlockLineHasCandidate(view, rows, t, d)) anyToRemove = true;
          }
          if (!anyToRemove) continue;
          const Record message = BoxLineMessage(rows, i, d, places);
          // Both other block lines are cleared before a single step ends.
          for (int t = 0; t <= 2; ++t) {
            if (t == i % 3) continue;
            const bool removed = rows ? RemoveFromBlockRow(view, t, d, message)
                                      : RemoveFromBlockColumn(view, t, d, message);
            if (removed) {
              removedAny = true;
              if (singleStep) stop = true;
              board.AppendToLog(message.Bare());
            }
          }
        }
        if (!removedAny) board.memo.boxLine[m] = stamp;
      }
    }
  }
}

}  // namespace morva
