#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace morva::cli {

/// A cell as the texts name it: row and column 1 to 9.
struct CellPosition {
  int row = 0;
  int column = 0;
};

/// "ROW,COL" with both 1 to 9 and nothing else around them; false for anything else.
bool ParseCellPosition(std::string_view text, CellPosition& position);

/// A file a command line names, or "-": standard input for a command's FILE, standard output
/// for lesson's --output.
struct FileOrStream {
  bool standardStream = false;
  std::filesystem::path path;  ///< the file, when not the standard stream

  /// The file a word names; "-" is the standard stream.
  static FileOrStream Named(std::string_view word);
};

/// How messages name an input: 'PATH' (quoted and escaped), or standard input.
std::string InputName(const FileOrStream& input);

/// Exit statuses of every command: done (the puzzle, or every puzzle, solved), not done
/// (a puzzle left unsolved or breaking the rules), and an error (a bad command line, an
/// input that cannot be read, an output that refuses writes).
inline constexpr int kExitSolved = 0;
inline constexpr int kExitUnsolved = 1;
inline constexpr int kExitError = 2;

/// What the commands need to know about where they run.
struct Terminal {
  bool stderrIsTerminal = false;  ///< draw the batch progress bar
};

/// Where a command writes.
struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  Terminal terminal;
};

/// One option of a command as its help shows it and as the parser finds it.
struct OptionDefinition {
  enum class Kind {
    kFlag,   ///< no value: "--json"
    kValue,  ///< a value: "--steps N", "--steps=N"
  };
  std::string_view name;       ///< with its dashes: "--steps"
  std::string_view shortName;  ///< a one-letter alias, "-o", or empty
  Kind kind = Kind::kFlag;
  std::string_view placeholder;  ///< the value's name in the help: "N"; empty for a flag
  std::string_view help;         ///< what it does, its default in words
  /// Every value the option takes, when they are few: the help lists them ("LEVEL is one of:
  /// ..."), shell completion offers them, and a value close to one is asked about.
  std::vector<std::string_view> choices;
};

/// The options and operands of one command line, read one by one into the command's own
/// request as the parser meets them, so that a fault is told where it stands in the line.
/// Made fresh for each command line by CommandDefinition::newRequest.
class RequestReader {
 public:
  virtual ~RequestReader() = default;
  /// Reads a value of the command's option number `option` (empty for a flag) into the
  /// request: empty when it is fine, else what is wrong with it, to follow the quoted value
  /// ("is not a number").
  virtual std::string ReadOption(std::size_t option, std::string_view value) = 0;
  /// Reads the operands (as many as the command names) and checks the request whole, once
  /// every word is read: empty when it is fine, else the usage error ("--records needs
  /// --json").
  virtual std::string Finish(const std::vector<std::string>& operands) = 0;
  /// Runs the command on the request.
  virtual int Run(const CommandContext& context) const = 0;
};

/// One command of morva-cli: everything its help shows, and how a command line becomes its
/// request. Adding a command is one entry in CommandTable() (command_table.cpp).
struct CommandDefinition {
  std::string_view name;
  std::vector<std::string_view> operands;      ///< required, in order: {"FILE"}
  std::string_view summary;                    ///< one line for the program's help
  std::string_view description;                ///< a paragraph for the command's help
  std::vector<OptionDefinition> options;       ///< in the order the help lists them
  std::vector<std::string_view> examples;      ///< whole command lines
  std::vector<std::string_view> exitStatuses;  ///< "0  ...", "1  ...", "2  ..."
  /// A reader of one command line into the command's own request (MakeCommand makes it).
  std::function<std::unique_ptr<RequestReader>()> newRequest;
};

/// Every command, in the order the program's help lists them.
const std::vector<CommandDefinition>& CommandTable();

/// The program's help (`morva-cli --help`) and a command's (`morva-cli solve --help`).
void WriteProgramHelp(std::ostream& out, const std::vector<CommandDefinition>& commands);
void WriteCommandHelp(std::ostream& out, const CommandDefinition& command);

/// "morva-cli: MESSAGE" and "Try 'morva-cli --help'." on `err` ("Try 'morva-cli COMMAND
/// --help'." once a command has been named); returns status 2.
int UsageError(std::ostream& err, const std::string& message);

/// `morva-cli help COMMAND` shows the command's help, as `morva-cli COMMAND --help` does.
inline constexpr std::string_view kHelpCommand = "help";

/// The one of `names` that `word` was most likely meant to be (a slip of a letter or two,
/// or the start of a name), or empty when none is close.
std::string_view ClosestName(std::string_view word, const std::vector<std::string_view>& names);

/// "unknown WHAT 'WORD'", with "; did you mean 'NAME'?" when one of `names` is close.
std::string Unknown(std::string_view what, std::string_view word,
                    const std::vector<std::string_view>& names);

/// Parses the arguments against `commands` and runs the command they name. Help and
/// version go to `context.out` with status 0; a usage error is one line on `context.err`
/// and status 2.
int ParseAndRun(int argc, const char* const* argv, const std::vector<CommandDefinition>& commands,
                const CommandContext& context);

/// More threads than this gains nothing and could exhaust the system.
inline constexpr int kMaxJobs = 1024;

/// The number of hardware threads, from 1 to kMaxJobs: the default of batch --jobs.
int DefaultJobs();

}  // namespace morva::cli
