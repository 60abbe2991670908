#pragma once

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/command_line.h"

namespace morva::cli {

/// Adds `lesson FILE [-o OUT.html] [--until-answer] [--steps N]`, filling `request`.
CLI::App* AddLessonCommand(CLI::App& app, CliRequest& request);

/// `morva-cli lesson`: the whole stepping session as one HTML page, written to the output
/// file (replacing it safely) or to `out`. Exit status as for step.
int RunLessonCommand(const CliRequest& request, std::ostream& out, std::ostream& err);

}  // namespace morva::cli
