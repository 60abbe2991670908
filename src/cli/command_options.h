#pragma once

// A command's options bound to the fields of its own request: each value is read, checked
// and stored as its type (an enum, a number, a cell, a file) once, as the parser meets it.
// The commands then take their request and never look at the words again.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/command_line.h"

namespace morva::cli {

/// One option of a command whose request is `Request`: how the help shows it, and how its
/// value goes into the request.
template <typename Request>
struct Option {
  OptionDefinition shown;
  /// Stores the value (empty for a flag) in the request: empty when it is fine, else what is
  /// wrong with it, to follow the quoted value.
  std::function<std::string(Request&, std::string_view)> read;
};

/// A decimal number from `min` to `max`, without sign or blanks: empty when it is one (kept
/// in `number`), else what is wrong with it.
std::string ReadNumber(std::string_view value, long min, long max, long& number);

namespace detail {

// A value is stored as its field holds it: a vector collects every value given, any other
// field keeps the last.
template <typename Field, typename Value>
void Store(Field& field, Value&& value) {
  field = std::forward<Value>(value);
}
template <typename Item, typename Value>
void Store(std::vector<Item>& field, Value&& value) {
  field.push_back(std::forward<Value>(value));
}

template <typename Field>
struct NumberOf {
  using type = Field;
};
template <typename Field>
struct NumberOf<std::optional<Field>> {
  using type = Field;
};

inline OptionDefinition Shown(std::string_view name, std::string_view placeholder,
                              std::string_view help) {
  OptionDefinition shown;
  shown.name = name;
  shown.kind = placeholder.empty() ? OptionDefinition::Kind::kFlag : OptionDefinition::Kind::kValue;
  shown.placeholder = placeholder;
  shown.help = help;
  return shown;
}

}  // namespace detail

/// "--json": a switch without a value that turns `field` on.
template <typename Request>
Option<Request> FlagOption(std::string_view name, std::string_view help, bool Request::*field) {
  return {detail::Shown(name, {}, help), [field](Request& request, std::string_view) {
            request.*field = true;
            return std::string();
          }};
}

/// "--steps N": a decimal number from `min` to `max` (both within the field's type) stored in
/// `field`; the field's initial value is the default the help names.
template <typename Request, typename Field>
Option<Request> NumberOption(std::string_view name, std::string_view placeholder,
                             std::string_view help, long min, long max, Field Request::*field) {
  using Number = typename detail::NumberOf<Field>::type;
  static_assert(std::is_integral_v<Number>);
  return {detail::Shown(name, placeholder, help),
          [min, max, field](Request& request, std::string_view value) {
            long number = 0;
            std::string problem = ReadNumber(value, min, max, number);
            if (problem.empty()) detail::Store(request.*field, static_cast<Number>(number));
            return problem;
          }};
}

/// "--level LEVEL": a text that `parse` turns into a value of its type, stored in `field`
/// (a vector field collects every one given); `problem` when `parse` finds none.
template <typename Request, typename Field, typename Value>
Option<Request> ValueOption(std::string_view name, std::string_view placeholder,
                            std::string_view help, Field Request::*field,
                            std::optional<Value> (*parse)(std::string_view), std::string problem) {
  return {detail::Shown(name, placeholder, help),
          [field, parse, problem = std::move(problem)](Request& request, std::string_view value) {
            std::optional<Value> parsed = parse(value);
            if (!parsed) return problem;
            detail::Store(request.*field, std::move(*parsed));
            return std::string();
          }};
}

/// The same option with its values listed: WithChoices({"none", "mirror"}, ValueOption(...)).
template <typename Request>
Option<Request> WithChoices(std::vector<std::string_view> choices, Option<Request> option) {
  option.shown.choices = std::move(choices);
  return option;
}

/// The same option, also known by a one-letter alias: WithShortName("-o", ValueOption(...)).
template <typename Request>
Option<Request> WithShortName(std::string_view shortName, Option<Request> option) {
  option.shown.shortName = shortName;
  return option;
}

/// One command with its own request: the help's texts (as in CommandDefinition), the FILE
/// operand and the options bound to the request's fields, the check of the whole request and
/// the command itself.
template <typename Request>
struct TypedCommand {
  std::string_view name;
  std::string_view summary;
  std::string_view description;
  std::vector<std::string_view> examples;
  std::vector<std::string_view> exitStatuses;
  /// The field that takes the FILE operand; null for a command without one.
  FileOrStream Request::*file = nullptr;
  std::vector<Option<Request>> options;  ///< in the order the help lists them
  /// Once every word is read: empty when the request is whole, else the usage error. Null
  /// when any request the options can make is fine.
  std::string (*check)(const Request&) = nullptr;
  int (*run)(const Request&, const CommandContext&) = nullptr;
};

namespace detail {

template <typename Request>
class TypedReader final : public RequestReader {
 public:
  explicit TypedReader(std::shared_ptr<const TypedCommand<Request>> command)
      : command_(std::move(command)) {}

  std::string ReadOption(std::size_t option, std::string_view value) override {
    return command_->options.at(option).read(request_, value);
  }
  std::string Finish(const std::vector<std::string>& operands) override {
    if (command_->file != nullptr) request_.*(command_->file) = FileOrStream::Named(operands.at(0));
    return command_->check == nullptr ? std::string() : command_->check(request_);
  }
  int Run(const CommandContext& context) const override { return command_->run(request_, context); }

 private:
  std::shared_ptr<const TypedCommand<Request>> command_;
  Request request_;
};

}  // namespace detail

/// The command as the parser and the help see it.
template <typename Request>
CommandDefinition MakeCommand(TypedCommand<Request> typed) {
  CommandDefinition command;
  command.name = typed.name;
  if (typed.file != nullptr) command.operands = {"FILE"};
  command.summary = typed.summary;
  command.description = typed.description;
  command.examples = typed.examples;
  command.exitStatuses = typed.exitStatuses;
  for (const Option<Request>& option : typed.options) command.options.push_back(option.shown);
  auto shared = std::make_shared<const TypedCommand<Request>>(std::move(typed));
  command.newRequest = [shared]() -> std::unique_ptr<RequestReader> {
    return std::make_unique<detail::TypedReader<Request>>(shared);
  };
  return command;
}

}  // namespace morva::cli
