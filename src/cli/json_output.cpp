#include "cli/json_output.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether any byte of the text needs more than itself in a JSON string: a control
// character, a byte from 0x80, '"' or '\\'. Sixteen (SSE2) or eight bytes are judged at a
// time, each test exact for "some byte of the block", so the long ASCII texts cost little.
// As signed bytes, the control characters and the bytes from 0x80 are exactly those below
// 0x20.
bool NeedsEscape(const char* text, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i odd =
        _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    if (_mm_movemask_epi8(odd) != 0) return true;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v; };
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + i, 8);
    const std::uint64_t odd = (word - 0x20 * kOnes) | word | zeroBytes(word ^ ('"' * kOnes)) |
                              zeroBytes(word ^ ('\\' * kOnes));
    if ((odd & kHigh) != 0) return true;
  }
  for (; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return true;
  }
  return false;
}

// A record's text as a JSON string, rendered straight into the output; only a text that
// needs an escape is taken out again and written the long way.
void AppendRecordString(std::string& json, const Record& record) {
  const std::size_t start = json.size();
  json += '"';
  AppendRecordText(json, record);
  if (NeedsEscape(json.data() + start + 1, json.size() - start - 1)) {
    const std::string text = json.substr(start + 1);
    json.resize(start);
    AppendJsonString(json, text);
    return;
  }
  json += '"';
}

// A JSON array of the texts of the records that `forEach` hands out.
template <typename ForEach>
void AppendRecordStrings(std::string& json, ForEach forEach) {
  json += '[';
  bool first = true;
  forEach([&](const Record& record) {
    if (!first) json += ',';
    first = false;
    AppendRecordString(json, record);
  });
  json += ']';
}

void AppendPass(std::string& json, const PassRecord& pass, bool records) {
  json += "{\"changed\":[";
  for (std::size_t i = 0; i < pass.changed.size(); ++i) {
    if (i != 0) json += ',';
    json += std::to_string(pass.changed[i]);
  }
  json += "],\"log\":";
  AppendRecordStrings(json, [&](auto each) { ForEachPassRecord(pass, each); });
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
  AppendRecordStrings(json, [&](auto each) { ForEachLogRecord(board, each); });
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
    AppendRecordStrings(json, [&](auto each) { ForEachHistoryRecord(board, index, each); });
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

// Room for the object of a board and its passes, from the number of texts it holds (about
// a hundred bytes each): the object of a long step run is hundreds of kilobytes, and
// growing to it by doubling copied it over and over.
void ReserveForTexts(std::string& json, const Board& board, std::size_t passRecords) {
  constexpr std::size_t kBytesPerText = 112;
  constexpr std::size_t kBoardBytes = 2048;  // the givens, answers and candidates
  std::size_t texts = passRecords + board.LogSize();
  for (int index = 0; index < 81; ++index) texts += board.FindCell(index).HistorySize();
  json.reserve(json.size() + kBoardBytes + texts * kBytesPerText);
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (!NeedsEscape(text.data(), text.size())) {
    json += '"';
    json += text;
    json += '"';
    return;
  }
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
      json += nlohmann::json(std::string(text))
                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
    }
    json.append(text.data() + run, i - run);
    run = i + 1;
    switch (byte) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\b':
        json += "\\b";
        break;
      case '\f':
        json += "\\f";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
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
  if (!extras.records) ReserveForTexts(json, board, outcome.initial.records.size());
  json += "{\"givens\":";
  AppendGivens(json, givens);
  json += ",\"initial\":";
  AppendPass(json, outcome.initial, extras.records);
  AppendSolved(json, outcome.solved);
  AppendFinalBoard(json, board, extras);
}

void AppendStepJson(std::string& json, const Board& board, const GridDigits& givens,
                    const StepOutcome& outcome, const JsonExtras& extras) {
  if (!extras.records) {
    std::size_t passRecords = outcome.initial.records.size();
    for (const PassRecord& step : outcome.steps) passRecords += step.records.size();
    ReserveForTexts(json, board, passRecords);
  }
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
