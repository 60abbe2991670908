// Simple colouring: the cells joined by conjugate pairs of one digit (a unit with the digit
// in exactly two cells) take two colours, one of which holds the digit everywhere. Colour
// wrap: two cells of one colour see each other, so that colour is false. Colour trap: a cell
// outside the chain that sees both colours cannot hold the digit.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "techniques/advanced_techniques.h"
#include "techniques/conjugates.h"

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

// What the search last found nothing on, for one digit: its places, and the units that
// held it in exactly two cells.
struct Quiet {
  CellSet places;
  std::uint32_t conjugates = 0;
};

// Whether the digit's places are within those of `was`, where the search last found
// nothing, and every unit that holds it in exactly two cells did then (places only shrink,
// so then with the same two): its chains are then those of `was` or parts of them,
// coloured alike, less a few places. Two cells of one colour that see each other would have
// wrapped then. A cell outside a chain that sees both colours was outside its chain then
// (else it would have seen its own colour, a wrap) and held the digit: a trap then. So it
// finds nothing now either.
bool NoNewLinks(const CellSet& places, std::uint32_t conjugates, const Quiet& was) {
  return places.Without(was.places).Empty() && (conjugates & ~was.conjugates) == 0;
}

}  // namespace

bool FindSimpleColouring(const CandidateGrid& grid, Finding& finding) {
  // Per digit, the places at which the search last found nothing (none at first: no places,
  // no pattern). The key is the places themselves, so it is never stale; each thread keeps
  // its own.
  thread_local std::array<Quiet, 10> quiet{};
  for (int digit = 1; digit <= 9; ++digit) {
    Quiet& was = quiet[static_cast<std::size_t>(digit)];
    const CellSet& places = grid.Where(digit);
    if (places == was.places) continue;
    // The units that hold the digit in exactly two cells: a cell's partners are the other
    // cells of those of its units. A chain of three cells needs two of them.
    const ConjugateUnits& conjugates = KnownConjugatesOf(grid, digit);
    if (NoNewLinks(places, conjugates.mask, was) || conjugates.count < 2) {
      was = {places, conjugates.mask};
      continue;
    }
    // Each linked cell's partners (the thread's own table: only the entries of this digit's
    // linked cells are read, each cleared before it is filled).
    thread_local std::array<CellSet, 81> partnersOf;
    CellSet linked;
    for (int k = 0; k < conjugates.count; ++k) {
      const auto& unit = conjugates.units[static_cast<std::size_t>(k)];
      partnersOf[unit[1]] = CellSet();
      partnersOf[unit[2]] = CellSet();
    }
    for (int k = 0; k < conjugates.count; ++k) {
      const auto& [u, first, second] = conjugates.units[static_cast<std::size_t>(k)];
      partnersOf[first].Set(second);
      partnersOf[second].Set(first);
      linked.Set(first);
      linked.Set(second);
    }
    CellSet seen;
    for (CellSet starts = linked; !starts.Empty(); starts = starts.Without(seen)) {
      const int start = starts.First();
      // Colour the chain of `start` breadth first, level by level: a cell takes the colour of
      // its distance from the start, odd or even, as a queue would colour it.
      std::array<CellSet, 2> colours{};
      colours[0].Set(start);
      seen.Set(start);
      for (CellSet frontier = colours[0], next; !frontier.Empty(); frontier = next) {
        next = CellSet();
        frontier.ForEach([&](int cell) { next |= partnersOf[static_cast<std::size_t>(cell)]; });
        next = next.Without(seen);
        seen |= next;
        colours[colours[0].Test(frontier.First()) ? 1 : 0] |= next;
      }
      const int size = (colours[0] | colours[1]).Count();
      if (size < 3) continue;
      // What each colour sees; a colour that sees its own cells wraps.
      std::array<CellSet, 2> sees{};
      for (int c = 0; c < 2; ++c) {
        const auto i = static_cast<std::size_t>(c);
        colours[i].ForEach([&](int cell) { sees[i] |= Peers(cell); });
      }
      // Colour wrap: two cells of one colour in one unit, the first that sees another.
      for (int c = 0; c < 2; ++c) {
        const CellSet& mine = colours[static_cast<std::size_t>(c)];
        if ((sees[static_cast<std::size_t>(c)] & mine).Empty()) continue;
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
        finding = Finding();
        finding.RemoveFrom(grid, mine, digit);
        finding.record = ColouringRecord(digit, 1, first, second, colours, c);
        return true;
      }
      // Colour trap: a cell outside the chain that sees both colours.
      const CellSet targets = (sees[0] & sees[1]).Without(colours[0] | colours[1]);
      if ((targets & grid.Where(digit)).Empty()) continue;
      finding = Finding();
      finding.RemoveFrom(grid, targets, digit);
      finding.record = ColouringRecord(digit, 0, 0, 0, colours, 0);
      return true;
    }
    was = {places, conjugates.mask};
  }
  return false;
}

}  // namespace morva
