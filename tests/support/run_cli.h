#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace morva::testing {

/// What one run of the built morva-cli produced.
struct CliRun {
  int status = -1;  ///< exit status, or -1 when the program did not exit normally
  int signal = 0;   ///< the signal that ended the program, 0 when it exited
  std::string out;
  std::string err;
};

/// How to run it, beyond the arguments.
struct CliRunOptions {
  std::optional<std::filesystem::path> stdinFile;      ///< standard input; /dev/null if unset
  std::optional<std::filesystem::path> stdoutFile;     ///< standard output goes here, not captured
  std::optional<unsigned> userId;                      ///< run as this user and group (needs root)
  std::optional<std::filesystem::path> workingFolder;  ///< the program starts in this folder
  /// Another program to run instead of morva-cli (a tool a test drives), by its full path.
  std::optional<std::filesystem::path> program;
  /// Killed, with every process it started, after this long: a guard against a hang (a
  /// browser), never a measure of speed. The status is then -1.
  std::optional<unsigned> timeoutSeconds;
  /// Sent to the program once its standard output (a file) holds something, as a user
  /// stops a long run; the program starts with the default action for it.
  std::optional<int> signalOnceOutput;
};

/// Runs `program` (a path, or a name looked up on PATH) with `args` and waits for it.
CliRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const CliRunOptions& options = {});

/// Runs the morva-cli this build made with `args` and waits for it.
CliRun RunCli(const std::vector<std::string>& args, const CliRunOptions& options = {});

/// The folder of the command-line fixtures.
std::filesystem::path CliFixture(const std::string& name);

/// The lines of a text, without their LF.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace morva::testing
