#include "cli/tutor_commands.h"

#include <optional>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "flow/hints.h"
#include "flow/tutor.h"
#include "model/rule_check.h"

namespace morva::cli {

namespace {

void AppendNullOr(std::string& json, const std::string& text) {
  if (text.empty()) {
    json += "null";
  } else {
    AppendJsonString(json, text);
  }
}

void AppendInvalid(std::string& json, const std::optional<RuleClash>& clash) {
  if (!clash) return;
  json += ",\"invalid\":";
  AppendJsonString(json, DescribeClash(*clash));
}

}  // namespace

int RunHintCommand(const Arguments& arguments, const CommandContext& context) {
  std::ostream& out = context.out;
  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(arguments.operands()[0], givens, context.err, &clash)) return kExitError;
  const bool untilAnswer = arguments.Flag("--until-answer");
  // The steps as `step` takes them, on the same tutor.
  Tutor tutor;
  tutor.SetAdvancedStage(AdvancedRequested(arguments));
  const StepOutcome outcome =
      RunStepFlow(tutor, givens, untilAnswer, static_cast<int>(arguments.Number("--steps")));
  const Hint hint = NextHint(tutor.GetBoard(), untilAnswer);
  if (arguments.Flag("--json")) {
    std::string json = "{\"technique\":";
    AppendNullOr(json, hint.technique ? hint.techniqueId : "");
    json += ",\"unit\":";
    AppendNullOr(json, hint.unit);
    json += ",\"hint\":";
    AppendJsonString(json, hint.sentence);
    json += ",\"changed\":[";
    for (std::size_t i = 0; i < hint.step.changed.size(); ++i) {
      if (i != 0) json += ',';
      json += std::to_string(hint.step.changed[i]);
    }
    json += "],\"log\":[";
    const std::vector<std::string> log = hint.step.Log();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (i != 0) json += ',';
      AppendJsonString(json, log[i]);
    }
    json += ']';
    AppendInvalid(json, clash);
    out << json << "}\n";
  } else {
    out << hint.sentence << "\n\n";
    WritePass(out, "Step " + std::to_string(outcome.steps.size() + 1), hint.step);
  }
  return hint.HasStep() ? kExitSolved : kExitUnsolved;
}

int RunWhyCommand(const Arguments& arguments, const CommandContext& context) {
  const std::vector<std::string> cells = arguments.Texts("--cell");
  if (cells.empty()) return UsageError(context.err, "why needs --cell ROW,COL");
  CellPosition position;
  ParseCellPosition(cells.back(), position);
  const int index = (position.row - 1) * 9 + (position.column - 1);
  const int digit = static_cast<int>(arguments.Number("--digit"));

  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(arguments.operands()[0], givens, context.err, &clash)) return kExitError;
  const bool untilAnswer = arguments.Flag("--until-answer");
  const long steps = arguments.Number("--steps");
  // The board after SOLVE PUZZLE as `solve` makes it, unless steps were asked for: then as
  // `step` takes them.
  Board solved;
  solved.advancedStage = AdvancedRequested(arguments);
  Tutor tutor;
  tutor.SetAdvancedStage(solved.advancedStage);
  const bool solve = steps < 0 && !untilAnswer;
  if (solve) {
    RunSolveFlow(solved, givens);
  } else {
    RunStepFlow(tutor, givens, untilAnswer, steps < 0 ? 1000 : static_cast<int>(steps));
  }
  const WhyAnswer why = Why(solve ? solved : tutor.GetBoard(), index, digit);

  std::ostream& out = context.out;
  if (arguments.Flag("--json")) {
    std::string json = "{\"cell\":[" + std::to_string(position.row) + "," +
                       std::to_string(position.column) + "],\"digit\":";
    json += why.digit == 0 ? "null" : std::to_string(why.digit);
    json += ",\"status\":";
    AppendJsonString(json, WhyStatusName(why.status));
    json += ",\"why\":";
    AppendJsonString(json, why.sentence);
    json += ",\"note\":";
    AppendNullOr(json, why.note);
    json += ",\"line\":";
    json += why.line == 0 ? "null" : std::to_string(why.line);
    AppendInvalid(json, clash);
    out << json << "}\n";
  } else {
    out << why.sentence << '\n';
    if (!why.note.empty()) out << why.note << '\n';
  }
  return why.status == WhyStatus::kPossible ? kExitUnsolved : kExitSolved;
}

}  // namespace morva::cli
