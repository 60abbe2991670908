#include <unistd.h>

#include <iostream>

#include "cli/commands.h"
#include "rating/elimination_check.h"

int main(int argc, char** argv) {
  // Standard output carries the results; unsynchronised it is buffered in large blocks.
  std::ios::sync_with_stdio(false);
  morva::CheckEliminationsIfAsked();
  morva::cli::Terminal terminal;
  terminal.stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  return morva::cli::RunCli(argc, argv, std::cout, std::cerr, terminal);
}
