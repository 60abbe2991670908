#include "support/run_cli.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace morva::testing {

namespace {

std::string ReadAndRemove(const std::filesystem::path& path) {
  std::string content = ReadFile(path);
  std::filesystem::remove(path);
  return content;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const CliRunOptions& options) {
  if (options.program) return RunProgram(*options.program, args, options);
  std::filesystem::path program = MORVA_CLI_PATH;
  if (!options.userId) return RunProgram(program, args, options);
  // The build folder may sit where the other user cannot reach (a private temporary
  // folder, say): a copy of the program in a folder open to all can always be started.
  const ScratchFolder copy("cli-copy");
  program = copy.path() / "morva-cli";
  std::filesystem::copy_file(MORVA_CLI_PATH, program);
  std::filesystem::permissions(
      program, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
  return RunProgram(program, args, options);
}

CliRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const CliRunOptions& options) {
  // Open to all, so that another user (options.userId) may write the captures too.
  const ScratchFolder capture("cli-capture");
  const std::filesystem::path outPath = capture.path() / "stdout";
  const std::filesystem::path errPath = capture.path() / "stderr";
  std::vector<std::string> argvStrings{program.string()};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string inPath = options.stdinFile ? options.stdinFile->string() : "/dev/null";
  const std::string stdoutPath =
      options.stdoutFile ? options.stdoutFile->string() : outPath.string();

  // The signal is sent once the output holds something: what an earlier run left in the
  // same file must not count, or the signal may land before this run has written a line.
  if (options.signalOnceOutput) std::filesystem::remove(stdoutPath);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (options.workingFolder && ::chdir(options.workingFolder->c_str()) != 0) ::_exit(126);
    if (options.userId) {
      // The supplementary groups go first: root's would still open its group's files.
      if (::setgroups(0, nullptr) != 0 || ::setgid(*options.userId) != 0 ||
          ::setuid(*options.userId) != 0)
        ::_exit(126);
    }
    // A group of its own, so that a timeout ends whatever the program started too; the
    // alarm outlives exec.
    ::setpgid(0, 0);
    if (options.timeoutSeconds) ::alarm(*options.timeoutSeconds);
    if (options.signalOnceOutput) std::signal(*options.signalOnceOutput, SIG_DFL);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  bool ended = false;
  if (options.signalOnceOutput) {
    // Polls the output until something is there, or the program has ended by itself.
    std::error_code ignored;
    while (!(ended = ::waitpid(child, &wstatus, WNOHANG) == child)) {
      const auto size = std::filesystem::file_size(stdoutPath, ignored);
      if (!ignored && size > 0) {
        ::kill(child, *options.signalOnceOutput);
        break;
      }
      ::usleep(1000);
    }
  }
  if (!ended) ::waitpid(child, &wstatus, 0);
  if (options.timeoutSeconds) ::kill(-child, SIGKILL);
  CliRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  run.out = options.stdoutFile ? std::string() : ReadAndRemove(outPath);
  run.err = ReadAndRemove(errPath);
  return run;
}

std::filesystem::path CliFixture(const std::string& name) {
  return std::filesystem::path(MORVA_FIXTURES_DIR) / "cli" / name;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace morva::testing
