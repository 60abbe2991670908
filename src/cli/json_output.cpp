#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include "cli/record_json.h"
#include "cli/text_output.h"
#include "model/rule_check.h"
#include "model/texts.h"

namespace morva::cli {

namespace {

void AppendGivens(std::string& json, const GridDigits& givens) {
  json += '"';
  for (const int digit : givens) json += DigitChar(digit);
  json += '"';
}

void AppendStrings(std::string& json, const std::vector<std::string>& texts) {
  json += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i != 0) json += ',';
    AppendJsonString(json, texts[i]);
  }
  json += ']';
}

void AppendPass(std::string& json, const PassRecord& pass, bool records) {
  json += "{\"changed\":[";
  for (std::size_t i = 0; i < pass.changed.size(); ++i) {
    if (i != 0) json += ',';
    json += std::to_string(pass.changed[i]);
  }
  json += "],\"log\":";
  AppendStrings(json, pass.Log());
  if (records) {
    json += ",\"records\":";
    AppendRecordsJson(json, pass.records);
  }
  json += '}';
}

void AppendSolved(std::string& json, bool solved) {
  json += solved ? ",\"solved\":true" : ",\"solved\":false";
}

// The fields that describe the board at the end, shared by both commands, then the extras
// and the closing brace.
void AppendFinalBoard(std::string& json, const Board& board, const JsonExtras& extras) {
  json += ",\"log\":";
  AppendStrings(json, LogOf(board));
  json += ",\"answers\":\"";
  json += AnswersText(board, '0');
  json += "\",\"candidates\":[";
  for (int index = 0; index < 81; ++index) {
    if (index != 0) json += ',';
    json += '"';
    json += CandidateDigits(board.FindCell(index));
    json += '"';
  }
  json += "],\"histories\":[";
  for (int index = 0; index < 81; ++index) {
    if (index != 0) json += ',';
    AppendStrings(json, HistoryOf(board, index));
  }
  json += ']';
  if (extras.line) {
    json += ",\"line\":";
    json += std::to_string(*extras.line);
  }
  if (extras.invalid) {
    json += ",\"invalid\":";
    AppendJsonString(json, *extras.invalid);
  }
  if (extras.records) {
    json += ",\"records\":";
    AppendRecordsJson(json, board.LogRecords());
  }
  json += '}';
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::size_t start = json.size();
  json += '"';
  // The bytes that need no escape go in as whole runs: most texts are one run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') continue;
    if (byte >= 0x80) {
      // Only the system's own texts reach here, all ASCII; anything else is left to a
      // full UTF-8 check, which replaces what is not valid.
      json.resize(start);
      json += nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                     nlohmann::json::error_handler_t::replace);
      return;
    }
    json.append(text.data() + run, i - run);
    run = i + 1;
    switch (byte) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        json += "\\u00";
        json += kHex[byte >> 4];
        json += kHex[byte & 0xF];
    }
  }
  json.append(text.data() + run, text.size() - run);
  json += '"';
}

void AppendSolveJson(std::string& json, const Board& board, const GridDigits& givens,
                     const SolveOutcome& outcome, const JsonExtras& extras) {
  json += "{\"givens\":";
  AppendGivens(json, givens);
  json += ",\"initial\":";
  AppendPass(json, outcome.initial, extras.records);
  AppendSolved(json, outcome.solved);
  AppendFinalBoard(json, board, extras);
}

void AppendStepJson(std::string& json, const Board& board, const GridDigits& givens,
                    const StepOutcome& outcome, const JsonExtras& extras) {
  json += "{\"givens\":";
  AppendGivens(json, givens);
  json += ",\"initial\":";
  AppendPass(json, outcome.initial, extras.records);
  json += ",\"steps\":[";
  for (std::size_t i = 0; i < outcome.steps.size(); ++i) {
    if (i != 0) json += ',';
    AppendPass(json, outcome.steps[i], extras.records);
  }
  json += ']';
  AppendSolved(json, IsSolvedGrid(board));
  AppendFinalBoard(json, board, extras);
}

}  // namespace morva::cli
