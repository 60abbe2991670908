#pragma once

#include "cli/command_line.h"
#include "cli/command_requests.h"

namespace morva::cli {

/// `morva-cli hint`: after the first pass and N steps, the hint for the next step: its
/// sentence, then the step as `step` would print it; or the hint JSON object. Status 0 when
/// there is a next step, 1 when none.
int RunHintCommand(const HintRequest& request, const CommandContext& context);

/// `morva-cli why`: on the board after SOLVE PUZZLE (or after the first pass and N steps),
/// the note of a square's history that ruled a digit out or left its answer; or the why
/// JSON object. Status 0, or 1 for a digit still possible.
int RunWhyCommand(const WhyRequest& request, const CommandContext& context);

}  // namespace morva::cli
