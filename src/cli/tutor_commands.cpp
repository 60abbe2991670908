/*
 * Both commands read the puzzle, bring a board to the requested point, put one question to
 * NextHint or Why, and print the answer as text or as a JSON object built by hand. The outcome
 * also goes into the exit status. The puzzle is read before anything is written to `out`, so a
 * failed read returns kExitError with no partial answer. A clash that ReadPuzzle hands back stops
 * neither command and goes into the JSON through AppendInvalid.
 */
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

// Brings its own leading comma, so it must follow at least one member and come before the closing
// brace. Without a clash the key is absent, not null.
void AppendInvalid(std::string& json, const std::optional<RuleClash>& clash) {
  if (!clash) return;
  json += ",\"invalid\":";
  AppendJsonString(json, DescribeClash(*clash));
}

}  // namespace

int RunHintCommand(const HintRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(request.file, givens, context.err, &clash)) return kExitError;
  // The steps as `step` takes them, on the same tutor.
  Tutor tutor;
  tutor.SetAdvancedStage(request.advanced);
  const StepOutcome outcome = RunStepFlow(tutor, givens, request.untilAnswer, request.steps);
  // NextHint tries the step on copies of the board, so the tutor stays where RunStepFlow left it.
  const Hint hint = NextHint(tutor.GetBoard(), request.untilAnswer);
  if (request.json) {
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
    // With 3 entries in `outcome.steps` the heading is "Step 4".
    WritePass(out, "Step " + std::to_string(outcome.steps.size() + 1), hint.step);
  }
  return hint.HasStep() ? kExitSolved : kExitUnsolved;
}

int RunWhyCommand(const WhyRequest& request, const CommandContext& context) {
  // The command line's check let no request without a cell through.
  const CellPosition position = request.cell.value();
  // Rows and columns count from 1, squares from 0: row 2, column 3 gives 1 * 9 + 2 = 11.
  const int index = (position.row - 1) * 9 + (position.column - 1);
  // Digit 0 asks Why about the cell's answer.
  const int digit = request.digit ? *request.digit : 0;

  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(request.file, givens, context.err, &clash)) return kExitError;
  // The board after SOLVE PUZZLE as `solve` makes it, unless steps were asked for: then as
  // `step` takes them.
  Board solved;
  solved.advancedStage = request.advanced;
  Tutor tutor;
  tutor.SetAdvancedStage(request.advanced);
  // A step count of 0 still counts as given and selects the stepped board.
  const bool solve = !request.steps && !request.untilAnswer;
  if (solve) {
    RunSolveFlow(solved, givens);
  } else {
    // The count is missing here only when `untilAnswer` is set; 1000 then stands in for it.
    RunStepFlow(tutor, givens, request.untilAnswer, request.steps ? *request.steps : 1000);
  }
  // Only one of the two boards has been filled, so this choice must match the branch above.
  const WhyAnswer why = Why(solve ? solved : tutor.GetBoard(), index, digit);

  std::ostream& out = context.out;
  if (request.json) {
    std::string json = "{\"cell\":[" + std::to_string(position.row) + "," +
                       std::to_string(position.column) + "],\"digit\":";
    // Why swaps digit 0 for the cell's answer, so this can differ from the digit asked about; it
    // stays 0 while the cell has no answer.
    json += why.digit == 0 ? "null" : std::to_string(why.digit);
    json += ",\"status\":";
    AppendJsonString(json, WhyStatusName(why.status));
    json += ",\"why\":";
    AppendJsonString(json, why.sentence);
    json += ",\"note\":";
    AppendNullOr(json, why.note);
    json += ",\"line\":";
    // Note lines count from 1, which leaves 0 to mean no line.
    json += why.line == 0 ? "null" : std::to_string(why.line);
    AppendInvalid(json, clash);
    out << json << "}\n";
  } else {
    out << why.sentence << '\n';
    if (!why.note.empty()) out << why.note << '\n';
  }
  // kPossible also covers digit 0 on a cell without an answer.
  return why.status == WhyStatus::kPossible ? kExitUnsolved : kExitSolved;
}

}  // namespace morva::cli
