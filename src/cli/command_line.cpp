/*
 * Turns the program's arguments into the run of one command, or into help, the version or a usage
 * error. ParseAndRun deals with the options before the command, finds the command in the list it
 * is given and has it make a fresh request; ArgumentParser then feeds that request its options and
 * operands before it runs. The help texts are built from the same definitions the parser searches,
 * so an option added there is both shown and accepted. The command being read is remembered in a
 * variable of this file, from which UsageError takes its hint.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "cli/command_options.h"
#include "cli/messages.h"
#include "cli/sample_folder.h"
#include "file/quoted_name.h"
#include "version_notice.h"

#ifndef MORVA_VERSION
// The build may define the version; without it --version still works and prints this word.
#define MORVA_VERSION "unknown"
#endif

namespace morva::cli {

namespace {

// Help lines are wrapped to fit an 80-column terminal, or a narrower one that COLUMNS names
// (as the manual pages ask, to make room for their indent).
std::size_t HelpWidth() {
  // Worked out on the first call and kept, so a later change of COLUMNS has no effect.
  static const std::size_t width = [] {
    const char* columns = std::getenv("COLUMNS");
    int value = 0;
    if (columns != nullptr) {
      const std::string_view text(columns);
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || stop != text.data() + text.size()) value = 0;
    }
    // One column stays free: COLUMNS=60 gives 59. Unset, not wholly a number, below 40 or from 80
    // up, it gives 79.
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

// The two blanks after each number matter: WriteIndented finds the start of the meaning by them.
constexpr std::string_view kProgramExitStatuses[] = {
    "0  success: every puzzle solved, made or rated",
    "1  not every puzzle was solved, made or rated (see each command's help)",
    "2  a bad command line, an input that cannot be read, or a refused write",
};

// Exactly one character is taken, so "10", "05" and "+5" are refused; `value` is left alone on
// failure.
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
    // For the last word find gives npos, which min cuts to the size of the text; `at` then lies
    // past the end and the loop stops.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Blanks in a row give empty words; skipping them shrinks the run to one blank.
    if (word.empty()) continue;
    // The 1 is the blank before the word. At width 79 with 70 columns used, a word of 8 letters
    // still fits (70 + 1 + 8 = 79) and one of 9 starts a new line.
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
  // Four blanks take the place of "-o, ", so that long names line up whether or not there is a
  // short one.
  std::string label = option.shortName.empty()
                          ? "    " + std::string(option.name)
                          : std::string(option.shortName) + ", " + std::string(option.name);
  if (!option.placeholder.empty()) label += " " + std::string(option.placeholder);
  return label;
}

OptionDefinition FlagShown(std::string_view name, std::string_view shortName,
                           std::string_view help) {
  OptionDefinition option;
  option.name = name;
  option.shortName = shortName;
  option.help = help;
  return option;
}

// These two are only for showing. ArgumentParser and ParseAndRun compare the words themselves, so
// a name changed here has to change there too.
const OptionDefinition kHelpOption = FlagShown("--help", "-h", "show this help and exit");
const OptionDefinition kVersionOption = FlagShown("--version", "", "show the version and exit");

// Two columns: labels padded to the longest, then the wrapped help.
void WriteOptionList(std::ostream& out, const std::vector<const OptionDefinition*>& options) {
  std::size_t width = 0;
  for (const OptionDefinition* option : options) {
    width = std::max(width, OptionLabel(*option).size());
  }
  // Two blanks stand before the label and at least two after it: with a longest label of 20, every
  // help text starts after 24 columns and wraps to the same place.
  const std::size_t indent = 2 + width + 2;
  for (const OptionDefinition* option : options) {
    const std::string label = OptionLabel(*option);
    out << "  " << label << std::string(width - label.size() + 2, ' ');
    WriteWrapped(out, option->help, indent, indent);
    if (!option->choices.empty()) {
      std::string choices = std::string(option->placeholder) + " is one of:";
      for (std::size_t n = 0; n < option->choices.size(); ++n) {
        choices += (n == 0 ? " " : ", ") + std::string(option->choices[n]);
      }
      out << std::string(indent, ' ');
      WriteWrapped(out, choices, indent, indent);
    }
  }
}

// A template, so that it takes both the built-in array of the program's exit statuses and a
// command's vector.
template <typename Lines>
void WriteIndented(std::ostream& out, std::string_view heading, const Lines& lines) {
  out << '\n' << heading << ":\n";
  // "0  what it means": a longer line goes on under the meaning.
  for (std::string_view line : lines) {
    // In "0  success" the gap is at 1, so `lead` is 3 and further lines are indented by 5. A line
    // without two blanks in a row has no lead and wraps at 2.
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
    // HelpWidth() is at least 39 and the indent at most 6, so this cannot drop below zero. At
    // width 79 the first line has room for 75 characters: 2 + 75 + 2 = 79.
    const std::size_t room = HelpWidth() - indent - 2;  // for " \\"
    const std::size_t space = example.rfind(' ', room);
    // With no blank to break at, the rest is written whole even if it is too wide, since splitting
    // a word would change the command.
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

// `position` is written only when both parts are good, so a failed call leaves the caller's value
// as it was. A second comma ends up in the column part and fails there: "1,2,3" leaves "2,3".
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
  // The standard library returns 0 when it cannot tell the number of threads.
  if (cores == 0) return 1;
  return cores > static_cast<unsigned>(kMaxJobs) ? kMaxJobs : static_cast<int>(cores);
}

FileOrStream FileOrStream::Named(std::string_view word) {
  FileOrStream file;
  // Only the bare word counts; a file that really has this name can be given as "./-".
  if (word == "-") {
    file.standardStream = true;
  } else {
    file.path = std::string(word);
  }
  return file;
}

std::string InputName(const FileOrStream& input) {
  return input.standardStream ? "standard input" : QuotedName(input.path.string());
}

// Returns what is wrong, worded to follow the quoted value, or an empty string. `number` may
// already hold a value outside `min` to `max` when a problem is returned, so it counts only when
// the result is empty.
std::string ReadNumber(std::string_view value, long min, long max, long& number) {
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  // from_chars skips no blanks and takes no '+', and `stop` must reach the end, so "12x" fails. A
  // number too big for a long still has `stop` at its end and is reported as out of range, not as
  // no number.
  const bool digitsOnly = !value.empty() && stop == end;
  if (!digitsOnly || (error != std::errc() && error != std::errc::result_out_of_range)) {
    return "is not a number";
  }
  if (error == std::errc::result_out_of_range || number < min || number > max) {
    return "is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
  }
  return {};
}

void WriteProgramHelp(std::ostream& out, const std::vector<CommandDefinition>& commands) {
  out << "Usage: " << kProgramName << " COMMAND [OPTION]... [FILE]\n"
      << "  or:  " << kProgramName << " help [COMMAND]\n"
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
  WriteWrapped(out,
               "Run '" + std::string(kProgramName) + " COMMAND --help' or '" +
                   std::string(kProgramName) +
                   " help COMMAND' for a command's options and examples.",
               0, 0);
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
  // Added by hand because the parser answers --help itself, for every command, without searching
  // the command's list.
  options.push_back(&kHelpOption);
  WriteOptionList(out, options);
  if (!command.examples.empty()) {
    out << "\nExamples:\n";
    // Lines are broken after WithSampleFolder has returned its text, so the widths are those of
    // what is printed.
    for (std::string_view example : command.examples) WriteExample(out, WithSampleFolder(example));
  }
  if (!command.exitStatuses.empty()) WriteIndented(out, "Exit status", command.exitStatuses);
}

namespace {

// The command whose options are being read or that runs, for the pointer to its help.
std::string_view commandInUse;

// The number of single-letter edits (insert, remove, replace, swap two neighbours) that
// turn one word into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i letters of `a` and the first j of `b`. Row and
  // column 0 stand for an empty word, reached by inserts or removes alone.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
      // Two neighbours swapped count as one edit: "sovle" is 1 away from "solve", where replacing
      // letters would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string_view ClosestName(std::string_view word, const std::vector<std::string_view>& names) {
  // Leading dashes count neither for the length nor for the distance; a word of dashes alone
  // becomes empty.
  const auto core = [](std::string_view name) {
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
  };
  const std::string_view typed = core(word);
  std::string_view best;
  std::size_t bestDistance = 0;
  for (std::string_view name : names) {
    const std::size_t distance = EditDistance(typed, core(name));
    // A slip of a letter or two in a word long enough to tell, or the start of one name.
    const bool close = distance <= 2 && 3 * distance <= typed.size();
    // Edits may be at most a third of the typed letters: 3 letters allow one, 6 allow two. The
    // start of a name needs three letters but may be any distance away: "ver" finds "--version" at
    // distance 4.
    const bool start = typed.size() >= 3 && core(name).rfind(typed, 0) == 0;
    // On a tie the earlier name stays, so the order of `names` decides.
    if ((close || start) && (best.empty() || distance < bestDistance)) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

// The hint depends on commandInUse, which ParseAndRun must have cleared or set for the present
// command line.
int UsageError(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << '\n' << "Try '" << kProgramName;
  if (!commandInUse.empty()) err << ' ' << commandInUse;
  err << " --help'.\n";
  return kExitError;
}

/// Reads one command's options and operands, GNU style, into the command's request: options
/// and operands in any order, "--name=value" or "--name value", "--" ends the options, "-" is
/// an operand.
class ArgumentParser {
 public:
  ArgumentParser(const CommandDefinition& command, RequestReader& request)
      : command_(command), request_(request) {}

  // Empty when the arguments fit the command; otherwise the error message.
  std::string Parse(const std::vector<std::string_view>& words, bool& helpAsked) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string_view word = words[i];
      // An empty word is an operand too; testing for it first also keeps word[0] within the word.
      if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
        operands.emplace_back(word);
        continue;
      }
      if (word == "--") {
        optionsEnded = true;
        continue;
      }
      // Help ends the parsing at once: faults after it go unnoticed, while one before it has
      // already been returned as the error.
      if (word == "-h" || word == "--help") {
        helpAsked = true;
        return {};
      }
      // Only a word with two dashes can carry its value: in "--steps=5" the '=' is at 7, which
      // leaves "--steps" as the name. Otherwise npos makes the whole word the name.
      const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string_view::npos;
      const std::string_view name = word.substr(0, equals);
      const std::size_t option = Find(name);
      if (option == command_.options.size()) return Unknown("option", name, OptionNames());
      const OptionDefinition& shown = command_.options[option];
      std::string_view value;
      if (shown.kind == OptionDefinition::Kind::kFlag) {
        if (equals != std::string_view::npos) return std::string(name) + ": takes no value";
      } else if (equals != std::string_view::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        // The next word is the value whatever it looks like, so "-5", "-" and even "--help" are
        // taken here. Moving `i` on keeps it from being read again as an option or operand.
        value = words[++i];
      } else {
        return std::string(name) + ": missing " + std::string(shown.placeholder);
      }
      // `option` is the place in the command's list, so the order of that list and the numbers its
      // reader expects must agree.
      if (std::string problem = request_.ReadOption(option, value); !problem.empty()) {
        // An option without choices passes an empty list, for which no name is ever close, so no
        // hint is added.
        if (const std::string_view near = ClosestName(value, shown.choices); !near.empty()) {
          problem += "; did you mean " + Quoted(near) + "?";
        }
        return std::string(name) + ": " + Quoted(value) + " " + problem;
      }
    }
    // Finish is reached only with exactly as many operands as the command names. Too few names the
    // first one missing, too many quotes the first one left over.
    const std::size_t wanted = command_.operands.size();
    const std::size_t given = operands.size();
    if (given < wanted) return "missing " + std::string(command_.operands[given]);
    if (given > wanted) return "unexpected argument " + Quoted(operands[wanted]);
    return request_.Finish(operands);
  }

 private:
  std::vector<std::string_view> OptionNames() const {
    std::vector<std::string_view> names;
    for (const OptionDefinition& option : command_.options) names.push_back(option.name);
    // Not in the command's list, yet worth suggesting: "--hlep" is one swap away.
    names.push_back("--help");
    return names;
  }

  // The option's number in the command's list; the list's size for none.
  std::size_t Find(std::string_view name) const {
    std::size_t n = 0;
    for (const OptionDefinition& option : command_.options) {
      // `name` has at least its dash here, so an option whose short name is empty cannot match by
      // accident.
      if (option.name == name || option.shortName == name) break;
      ++n;
    }
    return n;
  }

  // Both are references: the definition and the request must outlive the parser.
  const CommandDefinition& command_;
  RequestReader& request_;
};

namespace {

std::vector<std::string_view> CommandNames(const std::vector<CommandDefinition>& commands) {
  // ParseAndRun handles help before it searches the commands, so its name is added here for the
  // suggestions.
  std::vector<std::string_view> names{kHelpCommand};
  for (const CommandDefinition& command : commands) names.push_back(command.name);
  return names;
}

// Names must match in full. The pointer leads into `commands` and holds only while that vector
// stays unchanged; it is null when nothing matches.
const CommandDefinition* FindCommand(const std::vector<CommandDefinition>& commands,
                                     std::string_view name) {
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandDefinition& c) { return c.name == name; });
  return found == commands.end() ? nullptr : &*found;
}

// `morva-cli help [COMMAND]`: the program's help, or the command's.
int RunHelp(const std::vector<std::string_view>& words,
            const std::vector<CommandDefinition>& commands, const CommandContext& context) {
  if (words.empty()) {
    WriteProgramHelp(context.out, commands);
    return 0;
  }
  // No command is in use yet at this point, so the errors of RunHelp point to the program's own
  // help.
  if (words.size() > 1) return UsageError(context.err, "unexpected argument " + Quoted(words[1]));
  if (words[0] == "-h" || words[0] == "--help" || words[0] == kHelpCommand) {
    WriteProgramHelp(context.out, commands);
    return 0;
  }
  const CommandDefinition* command = FindCommand(commands, words[0]);
  if (command == nullptr) {
    return UsageError(context.err, Unknown("command", words[0], CommandNames(commands)));
  }
  WriteCommandHelp(context.out, *command);
  return 0;
}

}  // namespace

std::string Unknown(std::string_view what, std::string_view word,
                    const std::vector<std::string_view>& names) {
  std::string message = "unknown " + std::string(what) + " " + Quoted(word);
  if (const std::string_view near = ClosestName(word, names); !near.empty()) {
    message += "; did you mean " + Quoted(near) + "?";
  }
  return message;
}

int ParseAndRun(int argc, const char* const* argv, const std::vector<CommandDefinition>& commands,
                const CommandContext& context) {
  // Cleared first, so that a second call in the same process does not name the command of the one
  // before.
  commandInUse = {};
  // Leaves out the program's name; with an argc of 0 both ends are argv and the list is empty. The
  // views point into argv's text, which has to stay in place during the run.
  std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  std::size_t at = 0;
  // Before the command only the program's own options count.
  for (; at < words.size() && words[at].size() > 1 && words[at][0] == '-'; ++at) {
    // Each pass either returns or, at "--", leaves the loop. A lone "-" does not enter it and is
    // looked up as a command.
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
    // A value is cut off before the comparison, so "--verison=1" is still close to "--version".
    return UsageError(context.err,
                      Unknown("option", word.substr(0, word.find('=')), {"--help", "--version"}));
  }
  if (at == words.size()) return UsageError(context.err, "missing command");
  const std::vector<std::string_view> rest(words.begin() + static_cast<long>(at) + 1, words.end());
  if (words[at] == kHelpCommand) return RunHelp(rest, commands, context);

  const CommandDefinition* found = FindCommand(commands, words[at]);
  if (found == nullptr) {
    return UsageError(context.err, Unknown("command", words[at], CommandNames(commands)));
  }
  // From here on, errors point to the command's own help.
  commandInUse = found->name;

  const std::unique_ptr<RequestReader> request = found->newRequest();
  ArgumentParser parser(*found, *request);
  bool helpAsked = false;
  const std::string problem = parser.Parse(rest, helpAsked);
  // Must come before the test of `problem`: Parse returns an empty text when help is asked for,
  // and the command would otherwise run on a request read only in part.
  if (helpAsked) {
    WriteCommandHelp(context.out, *found);
    return 0;
  }
  if (!problem.empty()) return UsageError(context.err, problem);
  return request->Run(context);
}

}  // namespace morva::cli
