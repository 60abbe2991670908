#pragma once

#include "techniques/advanced_grid.h"

namespace morva {

/// Which links a chain may use. Strong: the digit's only other cell in a unit, or a cell's
/// only other digit. Weak: the same digit in a peer, or another digit of the same cell.
enum class ChainLinks {
  kOneDigit,      ///< X-Chain: strong and weak links of one digit between cells
  kBivalueCells,  ///< XY-Chain: strong links inside cells of two digits, weak between cells
  kAll,           ///< alternating inference chains: any of them
};

/// The shortest alternating chain (strong link first and last, at least three links and at
/// most kMaxChainLinks) from which something follows: ends of one digit in two cells remove
/// it from the cells that see both ends; with kAll, ends of two digits in cells that see each
/// other remove each end's digit from the other end's cell. Among chains of one length the
/// one from the earliest start (by cell, then digit) is taken. The record gets `kind`, the
/// digit and the chain's nodes.
bool FindShortestChain(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                       Finding& finding);

/// The same, every start searched on its own in order, without the measure of all starts
/// at once and without the memos: slow, for tests that compare the two.
bool FindShortestChainStartByStart(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                                   Finding& finding);

/// The stage's chains in its order: X-Chain, XY-Chain, then any alternating inference chain,
/// each as FindShortestChain finds it, on strong links found once for the three.
bool FindChains(const CandidateGrid& grid, Finding& finding);

}  // namespace morva
