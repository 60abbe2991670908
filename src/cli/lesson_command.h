#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/command_requests.h"

namespace morva::cli {

/// `morva-cli lesson`: the whole stepping session as one HTML page, written to the output
/// file (replacing it safely) or to `out`. Exit status as for step.
int RunLessonCommand(const LessonRequest& request, const CommandContext& context);

}  // namespace morva::cli
