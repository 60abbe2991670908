#include "techniques/box_line_reduction.h"

#include <array>
#include <bit>
#include <cassert>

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
  Record message = UnitRecord(RecordKind::kBoxLine, LineKind(rows), line);
  message.digit = static_cast<std::uint8_t>(digit);
  message.places = static_cast<std::uint16_t>(places);
  return message;
}

}  // namespace

void BoxLineReduction(Board& board, std::array<BlockView, 9>& views, bool singleStep) {
  assert(board.BitboardsAgree());
  const CandidateBoards& candidates = board.Bitboards();
  bool stop = false;
  for (const bool rows : {true, false}) {
    if (stop) return;
    for (int i = 0; i <= 8; ++i) {
      if (stop) return;
      const UnitCells& line = board.Unit(LineKind(rows), i);
      // The digits placed on the line. A digit's places on it are read from the bitboards
      // (an answered cell holds only its answer, so a candidate is a place that may hold the
      // digit); removals below only touch the other lines of a block, never this line.
      unsigned placedDigits = 0;
      for (const Cell* cell : line) placedDigits |= 1u << cell->answer;
      // The line and the blocks it crosses all lie in one band (stack): where a digit
      // removed nothing, and the band has not changed since, it is passed over. Only a
      // removal below changes the band, so its stamp is read again only after one.
      std::uint64_t stamp = board.BandStamp(rows, i / 3);
      for (int d = 1; d <= 9; ++d) {
        if (stop) return;
        const auto m = static_cast<std::size_t>((rows ? 0 : 90) + i * 10 + d);
        const QuietRun run(board.memo.boxLine[m], stamp);
        if (run.Known()) continue;
        bool removedAny = false;
        const bool placed = (placedDigits >> d & 1u) != 0;
        const unsigned places = candidates.LinePlaces(rows, d, i);
        const std::size_t placeCount = CountBits(places);
        // A placed digit needs no reduction; more than three places cannot fit one block.
        if (placed || placeCount > 3) {
          run.Remember();
          continue;
        }

        for (int s = 0; s <= 2; ++s) {
          if (stop) return;
          const unsigned inSegment = places & SegmentPlaces(s);
          if (inSegment == 0 || CountBits(inSegment) < placeCount) continue;

          const int block = rows ? 3 * (i / 3) + s : 3 * s + i / 3;
          // Only when the block's other two lines hold the digit is a message worth building.
          if ((candidates.BlockLines(rows, d, block) & ~(1u << (i % 3))) == 0) continue;
          BlockView& view = views[static_cast<std::size_t>(block)];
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
        if (!removedAny) {
          run.Remember();
        } else {
          stamp = board.BandStamp(rows, i / 3);
        }
      }
    }
  }
}

}  // namespace morva
