// Arbitrary bytes as morva-cli's arguments (split at NUL bytes), parsed against the real
// command table, each of whose requests is wrapped in one that records what it was read and
// takes the command's place, so that no command reads or writes a file. Every outcome must be
// one of three: help or the version on standard output with status 0; a usage error, one line
// naming the program with every byte of it printable, then the hint, with status 2; or the
// command run with as many operands as it names, every value read into its request as its
// type. A command line written back from what the request took ("--name=value" each, in the
// order read, then "--" and the operands) must parse to the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"

namespace {

using morva::cli::CommandContext;
using morva::cli::CommandDefinition;
using morva::cli::OptionDefinition;
using morva::cli::RequestReader;

constexpr int kRan = 77;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "command line: %s\n", what);
  std::abort();
}

// What the command received, in a form two parses can be compared by.
struct Received {
  const CommandDefinition* command = nullptr;
  std::vector<std::string> operands;
  std::vector<std::string> options;  // "--name" or "--name=value", in the order read
};

// The command the name after the program's own options picks, and what the request it ran
// with took.
const CommandDefinition* g_picked = nullptr;
Received g_received;
std::vector<CommandDefinition> g_commands;

// The command's own request, which reads and checks every value, with a record of each it
// took; running it only keeps that record.
class Recorder final : public RequestReader {
 public:
  Recorder(const CommandDefinition& command, std::unique_ptr<RequestReader> request)
      : request_(std::move(request)) {
    received_.command = &command;
  }

  std::string ReadOption(std::size_t option, std::string_view value) override {
    std::string problem = request_->ReadOption(option, value);
    if (problem.empty()) {
      const OptionDefinition& shown = received_.command->options.at(option);
      std::string word(shown.name);
      if (shown.kind == OptionDefinition::Kind::kValue) word += "=" + std::string(value);
      received_.options.push_back(word);
    }
    return problem;
  }

  std::string Finish(const std::vector<std::string>& operands) override {
    received_.operands = operands;
    return request_->Finish(operands);
  }

  int Run(const CommandContext& context) const override {
    if (received_.command != g_picked) Fail("a command ran that the name did not pick");
    (void)context;
    g_received = received_;
    return kRan;
  }

 private:
  std::unique_ptr<RequestReader> request_;
  Received received_;
};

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
  g_picked = nullptr;
  g_received = Received{};
  for (std::size_t at = 1; at < argv.size(); ++at) {
    const std::string_view word = argv[at];
    if (word.size() > 1 && word[0] == '-') {
      if (word == "--" && at + 1 < argv.size()) {
        for (const CommandDefinition& command : g_commands) {
          if (command.name == argv[at + 1]) g_picked = &command;
        }
        break;
      }
      continue;
    }
    for (const CommandDefinition& command : g_commands) {
      if (command.name == word) g_picked = &command;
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
    // Filled once, so that each recorder's reference to its command stays valid.
    for (CommandDefinition& command : g_commands) {
      command.newRequest = [&command, request = command.newRequest] {
        return std::unique_ptr<RequestReader>(std::make_unique<Recorder>(command, request()));
      };
    }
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
