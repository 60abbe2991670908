#include "techniques/box_line_reduction.h"

#include <array>

#include "model/texts.h"

namespace morva {

namespace {

using PlaceSet = boost::dynamic_bitset<unsigned long>;

// Places 0..8 of a line; segment s covers the places 3s, 3s+1, 3s+2, the cells the line
// shares with one block:
//
//   place:    0 1 2 | 3 4 5 | 6 7 8
//   segment:    0   |   1   |   2
const PlaceSet& SegmentPlaces(int s) {
  static const std::array<PlaceSet, 3> segments = [] {
    std::array<PlaceSet, 3> built;
    for (std::size_t t = 0; t < 3; ++t) {
      built[t] = PlaceSet(9);
      for (std::size_t k = 0; k < 3; ++k) built[t].set(3 * t + k);
    }
    return built;
  }();
  return segments[static_cast<std::size_t>(s)];
}

std::string BoxLineMessage(bool rows, int line, int digit, const PlaceSet& places) {
  std::string message = "Box/Line Reduction for ";
  message += rows ? "row " : "column ";
  message += DigitChar(line + 1);
  message += " - digit ";
  message += DigitChar(digit);
  message += " limited to cells ";
  // FormatDigits never writes bit 0, so the places move up by one to be written 1..9.
  PlaceSet written(10);
  for (std::size_t k = places.find_first(); k != PlaceSet::npos; k = places.find_next(k)) {
    written.set(k + 1);
  }
  FormatDigits(message, written);
  return message;
}

}  // namespace

void BoxLineReduction(Board& board, std::array<BlockView, 9>& views, bool singleStep) {
  bool stop = false;
  // Rebuilt in place for every line and digit.
  PlaceSet places(9);
  PlaceSet inSegment(9);
  for (const bool rows : {true, false}) {
    if (stop) return;
    for (int i = 0; i <= 8; ++i) {
      if (stop) return;
      UnitCells line{};
      if (rows) {
        board.CellsOfRow(i, line);
      } else {
        board.CellsOfColumn(i, line);
      }
      for (int d = 1; d <= 9; ++d) {
        if (stop) return;
        bool placed = false;
        places.reset();
        for (std::size_t k = 0; k < 9; ++k) {
          if (line[k]->answer == d) placed = true;
          if (MayHold(*line[k], d)) places.set(k);
        }
        // A placed digit needs no reduction; more than three places cannot fit one block.
        if (placed || places.count() > 3) continue;

        for (int s = 0; s <= 2; ++s) {
          if (stop) return;
          inSegment = places;
          inSegment &= SegmentPlaces(s);
          if (inSegment.none() || inSegment.count() < places.count()) continue;

          const int block = rows ? 3 * (i / 3) + s : 3 * s + i / 3;
          BlockView& view = views[static_cast<std::size_t>(block)];
          bool anyToRemove = false;
          for (int t = 0; t <= 2; ++t) {
            if (t != i % 3 && BlockLineHasCandidate(view, rows, t, d)) anyToRemove = true;
          }
          if (!anyToRemove) continue;
          const std::string message = BoxLineMessage(rows, i, d, places);
          // Both other block lines are cleared before a single step ends.
          for (int t = 0; t <= 2; ++t) {
            if (t == i % 3) continue;
            const bool removed = rows ? RemoveFromBlockRow(view, t, d, message)
                                      : RemoveFromBlockColumn(view, t, d, message);
            if (removed) {
              if (singleStep) stop = true;
              board.AppendToLog(message);
            }
          }
        }
      }
    }
  }
}

}  // namespace morva
