// Arbitrary bytes as morva-cli's arguments (split at NUL bytes), parsed against the real
// command table, whose run functions are swapped for one that only records what it was
// given, so that no command reads or writes a file. Every outcome must be one of three:
// help or the version on standard output with status 0; a usage error, one line naming the
// program with every byte of it printable, then the hint, with status 2; or the command run
// with its operands, numbers in range and texts its checks accept. A command line written
// back from what the command received ("--name=value" each, then "--" and the operands)
// must parse to the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace {

using morva::cli::Arguments;
using morva::cli::CommandContext;
using morva::cli::CommandDefinition;
using morva::cli::OptionDefinition;

constexpr int kRan = 77;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "command line: %s\n", what);
  std::abort();
}

// What the command received, in a form two parses can be compared by.
struct Received {
  const CommandDefinition* command = nullptr;
  std::vector<std::string> operands;
  std::vector<std::string> options;  // "--name", "--name=N" or "--name=text", table order
};

Received g_received;
std::vector<CommandDefinition> g_commands;

int Record(const Arguments& arguments, const CommandContext& context) {
  // Run() found the command from its name before the parse.
  if (g_received.command == nullptr) Fail("a command ran that the name did not pick");
  Received received;
  received.command = g_received.command;
  received.operands = arguments.operands();
  for (const OptionDefinition& option : g_received.command->options) {
    const std::string name(option.name);
    switch (option.kind) {
      case OptionDefinition::Kind::kFlag:
        if (arguments.Flag(option.name)) received.options.push_back(name);
        break;
      case OptionDefinition::Kind::kNumber: {
        // The default may lie outside the range ("--jobs": 0 for every core); a given
        // value never does.
        const long value = arguments.Number(option.name);
        if (value == option.defaultValue) break;
        if (value < option.min || value > option.max) Fail("a number out of its range");
        received.options.push_back(name + "=" + std::to_string(value));
        break;
      }
      case OptionDefinition::Kind::kText:
        for (const std::string& text : arguments.Texts(option.name)) {
          if (option.check != nullptr && !option.check(text).empty())
            Fail("a text its check refuses");
          received.options.push_back(name + "=" + text);
        }
        break;
    }
  }
  (void)context;
  g_received = received;
  return kRan;
}

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  Received received;
};

Outcome Run(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"morva-cli"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  // Which command runs is found from the name after the program's own options.
  g_received = Received{};
  for (std::size_t at = 1; at < argv.size(); ++at) {
    const std::string_view word = argv[at];
    if (word.size() > 1 && word[0] == '-') {
      if (word == "--" && at + 1 < argv.size()) {
        for (const CommandDefinition& command : g_commands) {
          if (command.name == argv[at + 1]) g_received.command = &command;
        }
        break;
      }
      continue;
    }
    for (const CommandDefinition& command : g_commands) {
      if (command.name == word) g_received.command = &command;
    }
    break;
  }
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.status = morva::cli::ParseAndRun(static_cast<int>(argv.size()), argv.data(), g_commands,
                                           CommandContext{out, err, {}});
  outcome.out = out.str();
  outcome.err = err.str();
  if (outcome.status == kRan) outcome.received = g_received;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (g_commands.empty()) {
    g_commands = morva::cli::CommandTable();
    for (CommandDefinition& command : g_commands) command.run = Record;
  }
  std::vector<std::string> words;
  if (size > 0) {
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0) {
        words.emplace_back();
      } else {
        words.back() += static_cast<char>(data[i]);
      }
    }
  }
  if (words.size() > 64) return 0;

  const Outcome outcome = Run(words);
  switch (outcome.status) {
    case 0:
      if (outcome.out.empty() || !outcome.err.empty()) Fail("help without text, or with errors");
      return 0;
    case morva::cli::kExitError: {
      if (!outcome.out.empty()) Fail("a usage error on standard output");
      // The last line points to the help: "Try 'morva-cli --help'." or, once a command is
      // named, "Try 'morva-cli COMMAND --help'.".
      const std::string& err = outcome.err;
      if (err.rfind("morva-cli: ", 0) != 0) Fail("a usage error that does not name the program");
      const std::string_view start = "Try 'morva-cli", end = " --help'.\n";
      const std::size_t hintAt =
          err.size() < 2 ? std::string::npos : err.rfind('\n', err.size() - 2);
      const std::string_view hint = hintAt == std::string::npos
                                        ? std::string_view()
                                        : std::string_view(err).substr(hintAt + 1);
      if (hint.substr(0, start.size()) != start || hint.size() < start.size() + end.size() ||
          hint.substr(hint.size() - end.size()) != end)
        Fail("a usage error without the hint");
      const std::string_view message(err.data(), hintAt + 1);
      if (message.size() < 2 || message.back() != '\n') Fail("an empty usage error");
      for (std::size_t i = 0; i + 1 < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte < 0x20 || byte == 0x7F) Fail("a control byte printed raw in a usage error");
      }
      return 0;
    }
    case kRan:
      break;
    default:
      Fail("a status other than 0, 2 or the command's");
  }
  const Received& first = outcome.received;
  if (first.command == nullptr) Fail("a command ran that the name did not pick");
  if (first.operands.size() != first.command->operands.size()) Fail("another number of operands");
  if (!outcome.out.empty() || !outcome.err.empty()) Fail("output before the command ran");

  std::vector<std::string> again{std::string(first.command->name)};
  again.insert(again.end(), first.options.begin(), first.options.end());
  again.emplace_back("--");
  again.insert(again.end(), first.operands.begin(), first.operands.end());
  const Outcome second = Run(again);
  if (second.status != kRan) Fail("the written-back command line does not parse");
  if (second.received.command != first.command || second.received.operands != first.operands ||
      second.received.options != first.options)
    Fail("the written-back command line parses to something else");
  return 0;
}
