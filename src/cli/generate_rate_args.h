#pragma once

#include "cli/command_line.h"

namespace CLI {
class App;
}

namespace morva::cli {

/// The `generate` and `rate` commands of the command line.
struct GenerateRateCommands {
  CLI::App* generate = nullptr;
  CLI::App* rate = nullptr;
};

/// Adds both commands and their options to `app`; parsing fills `request`.
GenerateRateCommands AddGenerateRateCommands(CLI::App& app, CliRequest& request);

}  // namespace morva::cli
