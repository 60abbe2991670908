#include "techniques/advanced_grid.h"

namespace morva {

namespace {

constexpr unsigned kDigits = 0x3FEu;  // digits 1..9 of a candidates' word

// The cells of three band words: band t holds cells 27t .. 27t + 26 in index order.
CellSet BandsToCells(const std::array<std::uint32_t, 3>& bands) {
  return CellSet::FromWords(
      bands[0] | std::uint64_t{bands[1]} << 27 | std::uint64_t{bands[2]} << 54, bands[2] >> 10);
}

// The grid read cell by cell: a digit answered in a peer is left out, a solved cell holds
// nothing.
CandidateGrid GridOfBlocked(const Board& board) {
  const CandidateBoards& boards = board.Bitboards();
  std::array<unsigned, 27> used{};
  for (int u = 0; u < 27; ++u) {
    used[static_cast<std::size_t>(u)] =
        static_cast<unsigned>(DigitWord(boards.UsedDigits(u))) & kDigits;
  }
  CandidateGrid grid;
  for (int cell = 0; cell < 81; ++cell) {
    if (boards.Answered(cell)) continue;
    const auto row = static_cast<std::size_t>(RowOf(cell));
    const auto column = static_cast<std::size_t>(ColumnOf(cell));
    const unsigned word =
        boards.CellWord(cell) & kDigits &
        ~(used[row] | used[9 + column] | used[static_cast<std::size_t>(18 + BlockOf(cell))]);
    grid.candidates[static_cast<std::size_t>(cell)] = word;
    if (CountBits(word) == 2) grid.pairs.Set(cell);
    if (CountBits(word) == 3) grid.triples.Set(cell);
    for (unsigned w = word; w != 0; w &= w - 1) {
      const auto digit = static_cast<std::size_t>(std::countr_zero(w));
      grid.where[digit].Set(cell);
      grid.rows[digit][row] |= static_cast<std::uint16_t>(1u << column);
      grid.columns[digit][column] |= static_cast<std::uint16_t>(1u << row);
    }
  }
  return grid;
}

}  // namespace

CandidateGrid GridOf(const Board& board) {
  // Read from the bitboards and their unit counts, not from the cells: two small arrays
  // and, per digit, three band and three stack words, which are the places of the digit by
  // row and by column as they stand. Where an unsolved cell still holds a digit answered in
  // a peer (never by the time the stage runs), the cell's candidates are read as before.
  const CandidateBoards& boards = board.Bitboards();
  bool blocked = false;
  for (int u = 0; u < 27; ++u) blocked |= boards.AnsweredDigitOpen(u);
  if (blocked) return GridOfBlocked(board);
  CandidateGrid grid;
  // Band by band, so that a cell's bit in the band and stack words is known without a
  // division: the solved cells there, left out of every digit's places. No branch on a
  // cell: which cells are solved follows no pattern a predictor could learn.
  std::array<std::uint32_t, 3> solvedBand{};
  std::array<std::uint32_t, 3> solvedStack{};
  for (int band = 0; band < 3; ++band) {
    for (int i = 0; i < 3; ++i) {
#pragma GCC unroll 3
      for (int stack = 0; stack < 3; ++stack) {
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
          const int cell = 27 * band + 9 * i + 3 * stack + j;
          const std::uint32_t solved = boards.Answered(cell) ? 1u : 0u;
          solvedBand[static_cast<std::size_t>(band)] |= solved << (9 * i + 3 * stack + j);
          solvedStack[static_cast<std::size_t>(stack)] |= solved << (9 * j + 3 * band + i);
          grid.candidates[static_cast<std::size_t>(cell)] =
              boards.CellWord(cell) & kDigits & (solved - 1u);
        }
      }
    }
  }
  // The two- and three-digit cells counted in the band words, digit by digit, as bits: the
  // cells that hold one digit so far, two, three, and more than three.
  std::array<std::uint32_t, 3> ones{};
  std::array<std::uint32_t, 3> twos{};
  std::array<std::uint32_t, 3> threes{};
  std::array<std::uint32_t, 3> more{};
  for (int digit = 1; digit <= 9; ++digit) {
    const auto d = static_cast<std::size_t>(digit);
    std::array<std::uint32_t, 3> bands{};
#pragma GCC unroll 3
    for (int t = 0; t < 3; ++t) {
      const auto i = static_cast<std::size_t>(t);
      bands[i] = boards.Band(digit, t) & ~solvedBand[i];
      more[i] |= threes[i] & bands[i];
      threes[i] |= twos[i] & bands[i];
      twos[i] |= ones[i] & bands[i];
      ones[i] |= bands[i];
      const std::uint32_t stack = boards.Stack(digit, t) & ~solvedStack[i];
#pragma GCC unroll 3
      for (int k = 0; k < 3; ++k) {
        const auto line = static_cast<std::size_t>(3 * t + k);
        grid.rows[d][line] = static_cast<std::uint16_t>(bands[i] >> (9 * k) & 0x1FFu);
        grid.columns[d][line] = static_cast<std::uint16_t>(stack >> (9 * k) & 0x1FFu);
      }
    }
    grid.where[d] = BandsToCells(bands);
  }
  grid.pairs = BandsToCells({twos[0] & ~threes[0], twos[1] & ~threes[1], twos[2] & ~threes[2]});
  grid.triples = BandsToCells({threes[0] & ~more[0], threes[1] & ~more[1], threes[2] & ~more[2]});
  return grid;
}

}  // namespace morva
