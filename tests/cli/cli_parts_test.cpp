// The pieces of the command-line program that need no process: reading batch lines, cell
// positions, the progress text.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/batch_input.h"
#include "cli/command_line.h"
#include "cli/json_output.h"
#include "cli/progress_bar.h"

namespace morva::testing {
namespace {

struct ReadLine {
  long lineNumber;
  int squaresRead;
  int firstDigit;
  bool operator==(const ReadLine&) const = default;
};

std::vector<ReadLine> ReadAll(const std::string& input, std::string* error = nullptr) {
  std::string buffer = input;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      ::fmemopen(buffer.data(), buffer.size(), "rb"), &std::fclose);
  if (buffer.empty()) file.reset(::fopen("/dev/null", "rb"));
  cli::BatchLineReader reader(file.get());
  std::vector<ReadLine> lines;
  cli::BatchPuzzle puzzle;
  while (reader.Next(puzzle)) {
    lines.push_back({puzzle.lineNumber, puzzle.squaresRead, puzzle.digits[0]});
  }
  if (error != nullptr) *error = reader.error();
  return lines;
}

struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<ReadLine> expected;
};

class BatchReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BatchReader, FindsThePuzzleLines) {
  std::string error;
  EXPECT_EQ(ReadAll(GetParam().input, &error), GetParam().expected);
  EXPECT_EQ(error, "");
}

const std::string kFull = "5" + std::string(80, '.');

INSTANTIATE_TEST_SUITE_P(
    Inputs, BatchReader,
    ::testing::Values(
        ReaderCase{"Empty", "", {}}, ReaderCase{"OneLine", kFull + "\n", {{1, 81, 5}}},
        ReaderCase{"LastLineWithoutLf", kFull + "\n" + kFull, {{1, 81, 5}, {2, 81, 5}}},
        ReaderCase{"CrLf", kFull + "\r\n" + kFull + "\r\n", {{1, 81, 5}, {2, 81, 5}}},
        ReaderCase{"LoneCrIsEmpty", "\r\n\r\n" + kFull + "\r\n", {{3, 81, 5}}},
        ReaderCase{
            "CommentsAndBlanksSkipped", "# title\n\n" + kFull + "\n#" + kFull + "\n", {{3, 81, 5}}},
        ReaderCase{"CommentAfterBlankIsNotACommentInside", " #\n", {{1, 0, 0}}},
        ReaderCase{"CrInsideIsIgnoredLikeAnyByte", "5\r.\r\n", {{1, 2, 5}}},
        ReaderCase{"ShortLine", "123\n", {{1, 3, 1}}},
        ReaderCase{"NulBytesAreIgnored", std::string("7\0\0.", 4) + "\n", {{1, 2, 7}}},
        ReaderCase{"HugeLineKeepsOnly256Bytes",
                   std::string(255, ' ') + "9" + std::string(100000, '1') + "\n" + kFull + "\n",
                   {{1, 1, 9}, {2, 81, 5}}},
        ReaderCase{"CrAtByte257OfAHugeLine", std::string(256, '.') + "\r\n", {{1, 81, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(BatchReader, ReadErrorIsReported) {
  // A folder opened as a file gives a read error on the first read.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> folder(::fopen("/", "rb"), &std::fclose);
  ASSERT_NE(folder, nullptr);
  cli::BatchLineReader reader(folder.get());
  cli::BatchPuzzle puzzle;
  EXPECT_FALSE(reader.Next(puzzle));
  EXPECT_EQ(reader.error(), "Is a directory");
}

struct PositionCase {
  const char* text;
  bool valid;
  int row;
  int column;
};

class CellPositionText : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CellPositionText, AcceptsOnlyRowCommaColumnFromOneToNine) {
  const PositionCase& c = GetParam();
  cli::CellPosition position{-1, -1};
  EXPECT_EQ(cli::ParseCellPosition(c.text, position), c.valid) << c.text;
  if (c.valid) {
    EXPECT_EQ(position.row, c.row);
    EXPECT_EQ(position.column, c.column);
  } else {
    EXPECT_EQ(position.row, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CellPositionText,
    ::testing::Values(PositionCase{"3,4", true, 3, 4}, PositionCase{"1,1", true, 1, 1},
                      PositionCase{"9,9", true, 9, 9}, PositionCase{"0,1", false, 0, 0},
                      PositionCase{"1,0", false, 0, 0}, PositionCase{"10,1", false, 0, 0},
                      PositionCase{"01,1", false, 0, 0}, PositionCase{"1,2,3", false, 0, 0},
                      PositionCase{"1;2", false, 0, 0}, PositionCase{"1, 2", false, 0, 0},
                      PositionCase{",", false, 0, 0}, PositionCase{"", false, 0, 0}));

TEST(ProgressText, ShowsBarCountAndRate) {
  EXPECT_EQ(cli::ProgressBar::Render(5, 10, 2.0),
            "[###############...............] 5/10  50%  2/s");
  EXPECT_EQ(cli::ProgressBar::Render(10, 10, 1.0),
            "[##############################] 10/10 100%  10/s");
  EXPECT_EQ(cli::ProgressBar::Render(0, 10, 0.0),
            "[..............................] 0/10   0%  0/s");
  // Without a known total (a pipe) only the count is shown.
  EXPECT_EQ(cli::ProgressBar::Render(42, std::nullopt, 2.0), "42 puzzles  21/s");
}

TEST(ProgressBar, DisabledBarWritesNothing) {
  std::ostringstream terminal;
  cli::ProgressBar bar(terminal, false, 10);
  bar.Update(3);
  bar.Clear();
  EXPECT_EQ(terminal.str(), "");
}

TEST(ProgressBar, EnabledBarRedrawsInPlaceAndClears) {
  std::ostringstream terminal;
  cli::ProgressBar bar(terminal, true, 4);
  bar.Update(1);
  const std::string drawn = terminal.str();
  EXPECT_EQ(drawn.rfind("\r[", 0), 0u) << drawn;
  EXPECT_EQ(drawn.find('\n'), std::string::npos);
  bar.Clear();
  EXPECT_EQ(terminal.str().substr(drawn.size()), "\r\033[K");
}

// The JSON writer's strings are byte for byte what a JSON library writes for the same text:
// escapes, control bytes, UTF-8 kept, and bytes that are not UTF-8 replaced.
TEST(JsonString, MatchesTheLibrarysBytes) {
  const std::string cases[] = {
      "",
      "Digits already used in row 1: 5, 6 - Cell (1,1) - Possible digits: 1, 2",
      "a \"quoted\" \\ back\\slash",
      std::string("nul ") + '\0' + " bell \a bs \b tab \t lf \n ff \f cr \r esc \x1b del \x7f",
      "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80",
      "cut \xc3",
      "lone \x80 and \xff bytes",
      "overlong \xc0\xaf, surrogate \xed\xa0\x80",
  };
  for (const std::string& text : cases) {
    std::string written;
    cli::AppendJsonString(written, text);
    EXPECT_EQ(written,
              nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        << ::testing::PrintToString(text);
  }
  // The writer judges eight bytes at a time: a byte that needs an escape is found at every
  // place of a word and in the tail after the last whole word.
  for (const char* odd : {"\"", "\\", "\n", "\x1f", "\x80", "\xc3\xa9", "\x7f"}) {
    for (std::size_t place = 0; place <= 20; ++place) {
      std::string text(20, 'a');
      text.insert(place, odd);
      std::string written;
      cli::AppendJsonString(written, text);
      EXPECT_EQ(written,
                nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
          << ::testing::PrintToString(text);
    }
  }
}

// Log and history lines are rendered from their records straight into the JSON; a caller's
// own note that needs escapes must come out as the library writes it too.
TEST(JsonString, ARecordedNoteWithEscapesIsWrittenAsTheLibraryWritesIt) {
  const std::string note = "Typed \"in\" at caf\xc3\xa9 \\ \t";
  Board board;
  board.AppendToLog(note);
  board.SetAnswerAt(0, 5, note);
  std::string json;
  cli::AppendSolveJson(json, board, GridDigits{}, SolveOutcome{});
  const nlohmann::json parsed = nlohmann::json::parse(json);
  const std::string suffix = " - Cell (1,1) - Possible digits: 5";
  EXPECT_EQ(parsed["log"], (std::vector<std::string>{note}));
  EXPECT_EQ(parsed["histories"][0], (std::vector<std::string>{note + suffix}));
  EXPECT_NE(json.find(nlohmann::json(note + suffix).dump()), std::string::npos) << json;
}

}  // namespace
}  // namespace morva::testing
