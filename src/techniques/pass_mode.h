#pragma once

namespace morva {

/// How far a technique pass goes. Any value other than SingleStep and OneSweep behaves as
/// Repeat (the underlying type is int, so such values can be passed).
enum PassMode : int {
  Repeat = 1,      ///< run to exhaustion
  SingleStep = 2,  ///< stop after the first change
  OneSweep = 3,    ///< one sweep, no repetition
};

}  // namespace morva
