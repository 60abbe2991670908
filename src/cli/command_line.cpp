#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "cli/messages.h"
#include "cli/sample_folder.h"
#include "file/quoted_name.h"
#include "version_notice.h"

#ifndef MORVA_VERSION
#define MORVA_VERSION "unknown"
#endif

namespace morva::cli {

namespace {

// Help lines are wrapped to fit an 80-column terminal, or a narrower one that COLUMNS names
// (as the manual pages ask, to make room for their indent).
std::size_t HelpWidth() {
  static const std::size_t width = [] {
    const char* columns = std::getenv("COLUMNS");
    int value = 0;
    if (columns != nullptr) {
      const std::string_view text(columns);
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || stop != text.data() + text.size()) value = 0;
    }
    return value >= 40 && value < 80 ? static_cast<std::size_t>(value) - 1 : std::size_t{79};
  }();
  return width;
}

constexpr std::string_view kProgramDescription =
    "Solve 9x9 Sudoku puzzles the way a person would, explaining every change in plain English.";

constexpr std::string_view kFileNote =
    "FILE is a puzzle file, of which the first 256 bytes are read: '1' to '9' are givens, "
    "'0' and '.' empty squares, and every other byte is ignored; for batch and rate, a file "
    "of such puzzles, one a line. '-' reads standard input.";

constexpr std::string_view kProgramExitStatuses[] = {
    "0  success: every puzzle solved, made or rated",
    "1  not every puzzle was solved, made or rated (see each command's help)",
    "2  a bad command line, an input that cannot be read, or a refused write",
};

bool ParseOneToNine(std::string_view text, int& value) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') return false;
  value = text[0] - '0';
  return true;
}

// Writes `text` in lines of at most HelpWidth() columns, the first starting after `first`
// columns already used and every further line indented by `indent` blanks. Breaks fall
// between words; a word longer than a line stands alone.
void WriteWrapped(std::ostream& out, std::string_view text, std::size_t first, std::size_t indent) {
  std::size_t column = first;
  bool lineEmpty = true;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!lineEmpty && column + 1 + word.size() > HelpWidth()) {
      out << '\n' << std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out << ' ';
      ++column;
    }
    out << word;
    column += word.size();
    lineEmpty = false;
  }
  out << '\n';
}

std::string OptionLabel(const OptionDefinition& option) {
  std::string label = option.shortName.empty()
                          ? "    " + std::string(option.name)
                          : std::string(option.shortName) + ", " + std::string(option.name);
  if (!option.placeholder.empty()) label += " " + std::string(option.placeholder);
  return label;
}

const OptionDefinition kHelpOption =
    WithShortName("-h", FlagOption("--help", "show this help and exit"));
const OptionDefinition kVersionOption = FlagOption("--version", "show the version and exit");

// Two columns: labels padded to the longest, then the wrapped help.
void WriteOptionList(std::ostream& out, const std::vector<const OptionDefinition*>& options) {
  std::size_t width = 0;
  for (const OptionDefinition* option : options) {
    width = std::max(width, OptionLabel(*option).size());
  }
  const std::size_t indent = 2 + width + 2;
  for (const OptionDefinition* option : options) {
    const std::string label = OptionLabel(*option);
    out << "  " << label << std::string(width - label.size() + 2, ' ');
    WriteWrapped(out, option->help, indent, indent);
  }
}

template <typename Lines>
void WriteIndented(std::ostream& out, std::string_view heading, const Lines& lines) {
  out << '\n' << heading << ":\n";
  // "0  what it means": a longer line goes on under the meaning.
  for (std::string_view line : lines) {
    const std::size_t gap = line.find("  ");
    const std::size_t lead = gap == std::string_view::npos ? 0 : gap + 2;
    out << "  " << line.substr(0, lead);
    WriteWrapped(out, line.substr(lead), 2 + lead, 2 + lead);
  }
}

// A command line too long for the help, broken between words into lines that end in " \\",
// as a shell reads them, the rest indented: it can be copied as it stands.
void WriteExample(std::ostream& out, std::string_view example) {
  constexpr std::size_t kIndent = 2;
  constexpr std::size_t kContinued = 6;
  std::size_t indent = kIndent;
  while (indent + example.size() > HelpWidth()) {
    const std::size_t room = HelpWidth() - indent - 2;  // for " \\"
    const std::size_t space = example.rfind(' ', room);
    if (space == std::string_view::npos || space == 0) break;
    out << std::string(indent, ' ') << example.substr(0, space) << " \\\n";
    example.remove_prefix(space + 1);
    indent = kContinued;
  }
  out << std::string(indent, ' ') << example << '\n';
}

// What the user typed, quoted and with control characters escaped, so that an error is one
// line that cannot rewrite the terminal.
std::string Quoted(std::string_view text) { return QuotedName(text); }

}  // namespace

bool ParseCellPosition(std::string_view text, CellPosition& position) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  CellPosition parsed;
  if (!ParseOneToNine(text.substr(0, comma), parsed.row) ||
      !ParseOneToNine(text.substr(comma + 1), parsed.column)) {
    return false;
  }
  position = parsed;
  return true;
}

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores > static_cast<unsigned>(kMaxJobs) ? kMaxJobs : static_cast<int>(cores);
}

bool Arguments::Flag(std::string_view name) const { return values_.find(name) != values_.end(); }

long Arguments::Number(std::string_view name) const {
  const auto found = numbers_.find(name);
  return found == numbers_.end() ? 0 : found->second;
}

std::vector<std::string> Arguments::Texts(std::string_view name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? std::vector<std::string>{} : found->second;
}

void WriteProgramHelp(std::ostream& out, const std::vector<CommandDefinition>& commands) {
  out << "Usage: " << kProgramName << " COMMAND [OPTION]... [FILE]\n"
      << "  or:  " << kProgramName << " --help | --version\n";
  WriteWrapped(out, kProgramDescription, 0, 0);
  out << "\nCommands:\n";
  std::size_t width = 0;
  for (const CommandDefinition& command : commands) width = std::max(width, command.name.size());
  for (const CommandDefinition& command : commands) {
    out << "  " << command.name << std::string(width - command.name.size() + 2, ' ');
    WriteWrapped(out, command.summary, width + 4, width + 4);
  }
  out << "\nOptions:\n";
  WriteOptionList(out, {&kHelpOption, &kVersionOption});
  out << '\n';
  WriteWrapped(out, kFileNote, 0, 0);
  out << "Run '" << kProgramName << " COMMAND --help' for a command's options and examples.\n";
  WriteIndented(out, "Exit status", kProgramExitStatuses);
}

void WriteCommandHelp(std::ostream& out, const CommandDefinition& command) {
  out << "Usage: " << kProgramName << ' ' << command.name << " [OPTION]...";
  for (std::string_view operand : command.operands) out << ' ' << operand;
  out << '\n';
  WriteWrapped(out, command.description, 0, 0);
  out << "\nOptions:\n";
  std::vector<const OptionDefinition*> options;
  for (const OptionDefinition& option : command.options) options.push_back(&option);
  options.push_back(&kHelpOption);
  WriteOptionList(out, options);
  if (!command.examples.empty()) {
    out << "\nExamples:\n";
    for (std::string_view example : command.examples) WriteExample(out, WithSampleFolder(example));
  }
  if (!command.exitStatuses.empty()) WriteIndented(out, "Exit status", command.exitStatuses);
}

int UsageError(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << '\n' << "Try '" << kProgramName << " --help'.\n";
  return kExitError;
}

/// Reads one command's options and operands, GNU style: options and operands in any order,
/// "--name=value" or "--name value", "--" ends the options, "-" is an operand.
class ArgumentParser {
 public:
  explicit ArgumentParser(const CommandDefinition& command) : command_(command) {}

  // Empty when the arguments fit the command; otherwise the error message.
  std::string Parse(const std::vector<std::string_view>& words, bool& helpAsked) {
    for (const OptionDefinition& option : command_.options) {
      if (option.kind == OptionDefinition::Kind::kNumber)
        arguments_.numbers_[std::string(option.name)] = option.defaultValue;
    }
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string_view word = words[i];
      if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
        arguments_.operands_.emplace_back(word);
        continue;
      }
      if (word == "--") {
        optionsEnded = true;
        continue;
      }
      if (word == "-h" || word == "--help") {
        helpAsked = true;
        return {};
      }
      const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string_view::npos;
      const std::string_view name = word.substr(0, equals);
      const OptionDefinition* option = Find(name);
      if (option == nullptr) return "unknown option " + Quoted(name);
      if (option->kind == OptionDefinition::Kind::kFlag) {
        if (equals != std::string_view::npos) return std::string(name) + ": takes no value";
        arguments_.values_[std::string(option->name)];
        continue;
      }
      std::string_view value;
      if (equals != std::string_view::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        value = words[++i];
      } else {
        return std::string(name) + ": missing " + std::string(option->placeholder);
      }
      if (std::string problem = Store(*option, value); !problem.empty()) {
        return std::string(name) + ": " + Quoted(value) + " " + problem;
      }
    }
    const std::size_t wanted = command_.operands.size();
    const std::size_t given = arguments_.operands_.size();
    if (given < wanted) return "missing " + std::string(command_.operands[given]);
    if (given > wanted) return "unexpected argument " + Quoted(arguments_.operands_[wanted]);
    return {};
  }

  const Arguments& arguments() const { return arguments_; }

 private:
  const OptionDefinition* Find(std::string_view name) const {
    for (const OptionDefinition& option : command_.options) {
      if (option.name == name || option.shortName == name) return &option;
    }
    return nullptr;
  }

  // Keeps a value, or says what is wrong with it.
  std::string Store(const OptionDefinition& option, std::string_view value) {
    if (option.kind == OptionDefinition::Kind::kText) {
      if (option.check != nullptr) {
        if (std::string problem = option.check(value); !problem.empty()) return problem;
      }
      arguments_.values_[std::string(option.name)].emplace_back(value);
      return {};
    }
    long number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    const bool digitsOnly = !value.empty() && stop == end;
    if (!digitsOnly || (error != std::errc() && error != std::errc::result_out_of_range)) {
      return "is not a number";
    }
    if (error == std::errc::result_out_of_range || number < option.min || number > option.max) {
      return "is out of range (" + std::to_string(option.min) + " to " +
             std::to_string(option.max) + ")";
    }
    arguments_.numbers_[std::string(option.name)] = number;
    return {};
  }

  const CommandDefinition& command_;
  Arguments arguments_;
};

int ParseAndRun(int argc, const char* const* argv, const std::vector<CommandDefinition>& commands,
                const CommandContext& context) {
  std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  std::size_t at = 0;
  // Before the command only the program's own options count.
  for (; at < words.size() && words[at].size() > 1 && words[at][0] == '-'; ++at) {
    const std::string_view word = words[at];
    if (word == "-h" || word == "--help") {
      WriteProgramHelp(context.out, commands);
      return 0;
    }
    if (word == "--version") {
      context.out << kProgramName << ' ' << MORVA_VERSION << '\n' << kVersionNotice;
      return 0;
    }
    if (word == "--") {
      ++at;
      break;
    }
    return UsageError(context.err, "unknown option " + Quoted(word.substr(0, word.find('='))));
  }
  if (at == words.size()) return UsageError(context.err, "missing command");

  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandDefinition& c) { return c.name == words[at]; });
  if (found == commands.end())
    return UsageError(context.err, "unknown command " + Quoted(words[at]));

  ArgumentParser parser(*found);
  bool helpAsked = false;
  const std::string problem = parser.Parse(
      std::vector<std::string_view>(words.begin() + static_cast<long>(at) + 1, words.end()),
      helpAsked);
  if (helpAsked) {
    WriteCommandHelp(context.out, *found);
    return 0;
  }
  if (!problem.empty()) return UsageError(context.err, problem);
  return found->run(parser.arguments(), context);
}

}  // namespace morva::cli
