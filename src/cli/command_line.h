#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morva::cli {

/// A cell as the texts name it: row and column 1 to 9.
struct CellPosition {
  int row = 0;
  int column = 0;
};

/// "ROW,COL" with both 1 to 9 and nothing else around them; false for anything else.
bool ParseCellPosition(std::string_view text, CellPosition& position);

/// What `generate`, `rate` and `lesson` take, read from their options by their entries in the
/// command table.
struct CliRequest {
  std::string file;  ///< rate: a file of puzzle lines, or "-" for standard input
  bool json = false;
  bool quiet = false;  ///< rate: no summary
  int jobs = 1;
  std::string level = "medium";       ///< generate: the level of the new puzzles
  std::string symmetry = "none";      ///< generate: none, rotational or mirror
  long count = 1;                     ///< generate: how many puzzles
  std::optional<std::uint64_t> seed;  ///< generate: the seed; a random one when unset
  double timeLimit = 60;              ///< generate: seconds to look for one puzzle
  bool untilAnswer = false;           ///< lesson: each step goes on to the next new answer
  int maxSteps = 1000;                ///< lesson: at most this many steps
  std::string output = "-";           ///< lesson: the page's file, "-" for standard output
  bool advanced = false;              ///< --techniques advanced: the advanced stage is on
  int needs = -1;                     ///< generate --needs: an advanced family, or -1
};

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

/// One option of a command, as its help shows it and as the parser checks it.
struct OptionDefinition {
  enum class Kind {
    kFlag,    ///< no value: "--json"
    kNumber,  ///< a decimal number from `min` to `max`: "--steps N", "--steps=N"
    kText,    ///< any text that `check` accepts: "--history ROW,COL"
  };
  std::string_view name;       ///< with its dashes: "--steps"
  std::string_view shortName;  ///< a one-letter alias, "-o", or empty
  Kind kind = Kind::kFlag;
  std::string_view placeholder;  ///< the value's name in the help: "N"; empty for a flag
  std::string_view help;         ///< what it does, its default in words
  long min = 0;
  long max = 0;
  long defaultValue = 0;  ///< a number option's value when it is not given
  /// A text option's check: empty when the value is fine, else what is wrong with it, to
  /// follow the quoted value ("is not a cell ROW,COL ...").
  std::string (*check)(std::string_view value) = nullptr;
  /// Every value a text option takes, when they are few: the help lists them ("LEVEL is one
  /// of: ..."), shell completion offers them, and a value close to one is asked about.
  std::vector<std::string_view> choices;
};

/// "--json": a switch without a value.
inline OptionDefinition FlagOption(std::string_view name, std::string_view help) {
  OptionDefinition option;
  option.name = name;
  option.help = help;
  return option;
}

/// "--steps N": a decimal number from `min` to `max`, `defaultValue` when not given.
inline OptionDefinition NumberOption(std::string_view name, std::string_view placeholder,
                                     std::string_view help, long min, long max, long defaultValue) {
  OptionDefinition option = FlagOption(name, help);
  option.kind = OptionDefinition::Kind::kNumber;
  option.placeholder = placeholder;
  option.min = min;
  option.max = max;
  option.defaultValue = defaultValue;
  return option;
}

/// "--history ROW,COL": a text that `check` accepts (any text when it is null); may be
/// given more than once.
inline OptionDefinition TextOption(std::string_view name, std::string_view placeholder,
                                   std::string_view help, std::string (*check)(std::string_view)) {
  OptionDefinition option = FlagOption(name, help);
  option.kind = OptionDefinition::Kind::kText;
  option.placeholder = placeholder;
  option.check = check;
  return option;
}

/// The same text option with its values listed: WithChoices({"none", "mirror"}, TextOption(...)).
inline OptionDefinition WithChoices(std::vector<std::string_view> choices,
                                    OptionDefinition option) {
  option.choices = std::move(choices);
  return option;
}

/// The same option, also known by a one-letter alias: WithShortName("-o", TextOption(...)).
inline OptionDefinition WithShortName(std::string_view shortName, OptionDefinition option) {
  option.shortName = shortName;
  return option;
}

/// The options and operands a command line gave one command, checked against its definition.
class Arguments {
 public:
  /// The command's operands, in order ("FILE").
  const std::vector<std::string>& operands() const { return operands_; }
  bool Flag(std::string_view name) const;
  /// The last value given to a number option, or its default.
  long Number(std::string_view name) const;
  /// Every value given to a text option, in order.
  std::vector<std::string> Texts(std::string_view name) const;

 private:
  friend class ArgumentParser;
  std::vector<std::string> operands_;
  std::map<std::string, std::vector<std::string>, std::less<>> values_;
  std::map<std::string, long, std::less<>> numbers_;
};

/// Where a command writes.
struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  Terminal terminal;
};

/// One command of morva-cli: everything its help shows and the function that runs it.
/// Adding a command is one entry in CommandTable() (command_table.cpp).
struct CommandDefinition {
  std::string_view name;
  std::vector<std::string_view> operands;      ///< required, in order: {"FILE"}
  std::string_view summary;                    ///< one line for the program's help
  std::string_view description;                ///< a paragraph for the command's help
  std::vector<OptionDefinition> options;       ///< in the order the help lists them
  std::vector<std::string_view> examples;      ///< whole command lines
  std::vector<std::string_view> exitStatuses;  ///< "0  ...", "1  ...", "2  ..."
  int (*run)(const Arguments& arguments, const CommandContext& context) = nullptr;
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
