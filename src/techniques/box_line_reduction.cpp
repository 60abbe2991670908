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

// For the block lines of one digit in a band (stack), as CandidateBoards::BlockMatrix gives
// them (bit 3j + k: line k of the j-th block), the lines k of the band whose places all lie
// in one block that holds the digit in another line too: the lines a reduction would clear
// something for (bit k). Most lines of most passes are not among them.
constexpr std::array<std::uint8_t, 512> kBoxLineRemoves = [] {
  std::array<std::uint8_t, 512> removes{};
  for (unsigned x = 0; x < 512; ++x) {
    for (unsigned k = 0; k < 3; ++k) {
      unsigned blocks = 0;  // the blocks line k crosses where it holds the digit
      for (unsigned j = 0; j < 3; ++j) blocks |= (x >> (3 * j + k) & 1u) << j;
      if (std::popcount(blocks) != 1) continue;
      const unsigned block = x >> (3 * static_cast<unsigned>(std::countr_zero(blocks))) & 7u;
      if ((block & ~(1u << k)) != 0) removes[x] = static_cast<std::uint8_t>(removes[x] | 1u << k);
    }
  }
  return removes;
}();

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
  // For each digit, the lines of the current band (stack) a reduction would clear something
  // for: read at the band's first line and again after every removal, which only changes
  // cells of this band.
  std::array<std::uint8_t, 10> removing{};
  const auto readBand = [&](bool rows, int third) {
    for (int d = 1; d <= 9; ++d) {
      removing[static_cast<std::size_t>(d)] =
          kBoxLineRemoves[candidates.BlockMatrix(rows, d, third)];
    }
  };
  for (const bool rows : {true, false}) {
    if (stop) return;
    for (int i = 0; i <= 8; ++i) {
      if (stop) return;
      if (i % 3 == 0) readBand(rows, i / 3);
      const UnitCells& line = board.Unit(LineKind(rows), i);
      // The digits placed on the line. A digit's places on it are read from the bitboards
      // (an answered cell holds only its answer, so a candidate is a place that may hold the
      // digit); removals below only touch the other lines of a block, never this line.
      unsigned placedDigits = 0;
      for (const Cell* cell : line) placedDigits |= 1u << cell->answer;
      for (int d = 1; d <= 9; ++d) {
        if (stop) return;
        // A placed digit needs no reduction.
        if ((placedDigits >> d & 1u) != 0) continue;
        if ((unsigned{removing[static_cast<std::size_t>(d)]} >> (i % 3) & 1u) == 0) continue;
        bool removedAny = false;
        const unsigned places = candidates.LinePlaces(rows, d, i);
        const std::size_t placeCount = CountBits(places);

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
        if (removedAny) readBand(rows, i / 3);
      }
    }
  }
}

}  // namespace morva
