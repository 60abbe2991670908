// Simple colouring: the cells joined by conjugate pairs of one digit (a unit with the digit
// in exactly two cells) take two colours, one of which holds the digit everywhere. Colour
// wrap: two cells of one colour see each other, so that colour is false. Colour trap: a cell
// outside the chain that sees both colours cannot hold the digit.
#include <array>
#include <vector>

#include "techniques/advanced_techniques.h"
#include "techniques/quiet_places.h"

namespace morva {

namespace {

Record ColouringRecord(int digit, int rule, int first, int second,
                       const std::array<CellSet, 2>& colours, int falseColour) {
  Record record = MakeRecord(RecordKind::kColouring);
  record.digit = static_cast<std::uint8_t>(digit);
  record.p = {static_cast<std::uint8_t>(rule), static_cast<std::uint8_t>(first),
              static_cast<std::uint8_t>(second), 0};
  // Colour A is written first; for a wrap it is the false colour.
  std::vector<PatternNode> nodes;
  for (const int c : {falseColour, 1 - falseColour}) {
    colours[static_cast<std::size_t>(c)].ForEach([&](int cell) {
      nodes.push_back(
          {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(c == falseColour ? 1 : 2)});
    });
  }
  record.number = InternPattern(nodes);
  return record;
}

}  // namespace

bool FindSimpleColouring(const CandidateGrid& grid, Finding& finding) {
  thread_local QuietPlaces<9> quiet;
  for (int digit = 1; digit <= 9; ++digit) {
    const auto search = static_cast<std::size_t>(digit - 1);
    if (quiet.Quiet(search, grid.Where(digit))) continue;
    // The conjugate partners of each cell.
    std::array<CellSet, 81> partners{};
    for (int u = 0; u < 27; ++u) {
      const CellSet holders = UnitSet(u) & grid.Where(digit);
      if (holders.Count() != 2) continue;
      const int a = holders.First();
      CellSet rest = holders;
      rest.Reset(a);
      const int b = rest.First();
      partners[static_cast<std::size_t>(a)].Set(b);
      partners[static_cast<std::size_t>(b)].Set(a);
    }
    CellSet seen;
    for (int start = 0; start < 81; ++start) {
      if (seen.Test(start) || partners[static_cast<std::size_t>(start)].Empty()) continue;
      // Colour the chain of `start` breadth first.
      std::array<CellSet, 2> colours{};
      std::vector<int> queue = {start};
      colours[0].Set(start);
      seen.Set(start);
      for (std::size_t i = 0; i < queue.size(); ++i) {
        const int cell = queue[i];
        const int colour = colours[0].Test(cell) ? 0 : 1;
        partners[static_cast<std::size_t>(cell)].ForEach([&](int next) {
          if (seen.Test(next)) return;
          seen.Set(next);
          colours[static_cast<std::size_t>(1 - colour)].Set(next);
          queue.push_back(next);
        });
      }
      if (queue.size() < 3) continue;
      // Colour wrap: two cells of one colour in one unit.
      for (int c = 0; c < 2; ++c) {
        const CellSet& mine = colours[static_cast<std::size_t>(c)];
        int first = -1;
        int second = -1;
        mine.ForEach([&](int cell) {
          if (first != -1) return;
          const CellSet clash = Peers(cell) & mine;
          if (!clash.Empty()) {
            first = cell;
            second = clash.First();
          }
        });
        if (first == -1) continue;
        Finding candidate;
        candidate.RemoveFrom(grid, mine, digit);
        candidate.record = ColouringRecord(digit, 1, first, second, colours, c);
        finding = candidate;
        return true;
      }
      // Colour trap: a cell outside the chain that sees both colours.
      CellSet seesA;
      CellSet seesB;
      colours[0].ForEach([&](int cell) { seesA |= Peers(cell); });
      colours[1].ForEach([&](int cell) { seesB |= Peers(cell); });
      const CellSet targets = (seesA & seesB).Without(colours[0] | colours[1]);
      Finding candidate;
      if (!candidate.RemoveFrom(grid, targets, digit)) continue;
      candidate.record = ColouringRecord(digit, 0, 0, 0, colours, 0);
      finding = candidate;
      return true;
    }
    quiet.Remember(search, grid.Where(digit));
  }
  return false;
}

}  // namespace morva
