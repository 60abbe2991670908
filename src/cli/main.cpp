#include <unistd.h>

#include <iostream>
#include <ostream>

#include "cli/commands.h"
#include "cli/line_output.h"

int main(int argc, char** argv) {
  // Standard output carries the results, written in large blocks of whole lines.
  std::ios::sync_with_stdio(false);
  morva::cli::StopOnlyBetweenWrites();
  morva::cli::LineOutput lines(STDOUT_FILENO);
  std::ostream out(&lines);
  morva::cli::Terminal terminal;
  terminal.stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  return morva::cli::RunCli(argc, argv, out, std::cerr, terminal);
}
