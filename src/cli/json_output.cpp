#include "cli/json_output.h"

#include "model/texts.h"

namespace morva::cli {

namespace {

std::string GivensText(const PuzzleDigits& givens) {
  std::string text(81, '0');
  for (std::size_t i = 0; i < givens.size(); ++i) text[i] = DigitChar(givens[i]);
  return text;
}

Json PassJson(const PassRecord& pass) {
  Json json = Json::object();
  json["changed"] = pass.changed;
  json["log"] = pass.Log();
  return json;
}

// The fields that describe the board at the end, shared by both commands.
void AddFinalBoard(Json& json, const Board& board) {
  json["log"] = board.Log();
  json["answers"] = AnswersText(board, '0');
  Json candidates = Json::array();
  Json histories = Json::array();
  for (const Cell* cell : board.byIndex) {
    candidates.push_back(CandidateDigits(*cell));
    histories.push_back(cell->History());
  }
  json["candidates"] = std::move(candidates);
  json["histories"] = std::move(histories);
}

}  // namespace

Json SolveJson(const Board& board, const PuzzleDigits& givens, const SolveOutcome& outcome) {
  Json json = Json::object();
  json["givens"] = GivensText(givens);
  json["initial"] = PassJson(outcome.initial);
  json["solved"] = outcome.solved;
  AddFinalBoard(json, board);
  return json;
}

Json StepJson(const Board& board, const PuzzleDigits& givens, const StepOutcome& outcome) {
  Json json = Json::object();
  json["givens"] = GivensText(givens);
  json["initial"] = PassJson(outcome.initial);
  Json steps = Json::array();
  for (const PassRecord& step : outcome.steps) steps.push_back(PassJson(step));
  json["steps"] = std::move(steps);
  json["solved"] = IsSolved(board);
  AddFinalBoard(json, board);
  return json;
}

std::string DumpJsonLine(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace morva::cli
