// --json --records: the records behind the log lines, after every existing key, agreeing
// with the texts they stand behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace morva::testing {
namespace {

using Json = nlohmann::ordered_json;

// Json is the ordered kind, which keeps keys as they were printed. Both the check for the last key
// and the comparison of dumped text depend on that.
Json Parse(const CliRun& run) {
  EXPECT_FALSE(run.out.empty());
  return Json::parse(run.out);
}

// The object with every "records" key taken out, at any depth.
Json WithoutRecords(Json json) {
  // The object is a copy, so the caller's stays whole. Erasing a key that is absent does nothing,
  // and the order of the remaining keys is kept, so the result can be dumped and compared as text.
  if (json.is_object()) {
    json.erase("records");
    // The value is a reference, so assigning the cleaned copy writes it back into this object.
    // Plain values come back unchanged, which ends the recursion.
    for (auto& [key, value] : json.items()) value = WithoutRecords(value);
  } else if (json.is_array()) {
    for (auto& value : json) value = WithoutRecords(value);
  }
  return json;
}

// Walks the keys in printed order and keeps the last one seen; an object without keys gives an
// empty string.
std::string LastKey(const Json& object) {
  std::string last;
  for (auto it = object.begin(); it != object.end(); ++it) last = it.key();
  return last;
}

// Joins the digits as the log texts write them: [5, 6] becomes "5, 6".
std::string Digits(const Json& digits, const char* separator = ", ") {
  std::string text;
  for (const Json& d : digits) {
    if (!text.empty()) text += separator;
    text += std::to_string(d.get<int>());
  }
  return text;
}

// Shifts the first letter from a-z to A-Z, so "row 1" becomes "Row 1". The word must not be empty
// and must start with a lower-case ASCII letter.
std::string Capitalised(std::string word) {
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// What a record says must be what its text says: the unit, the digits and, for a cell
// note, the cell and the digits left there.
void ExpectRecordMatchesText(const Json& record, const std::string& text) {
  SCOPED_TRACE(text);
  const std::string kind = record["kind"];
  std::string unit;
  if (record.contains("unit")) {
    unit = record["unit"]["type"].get<std::string>() + " " +
           std::to_string(record["unit"]["number"].get<int>());
  }
  // Each kind with a unit is matched against the start of its text, as a cell suffix may follow.
  // For "Digits already used in row 1: 5, 6 - Cell (1,1) - Possible digits: 1, 2" this branch
  // covers the text up to the 6, and the cell check below covers the rest. A kind with no branch
  // here gets the cell check alone.
  if (kind == "used-digits") {
    EXPECT_EQ(text.rfind("Digits already used in " + unit + ": " + Digits(record["digits"]), 0),
              0u);
  } else if (kind == "island") {
    EXPECT_EQ(
        text.rfind(
            "Islands in " + unit + ": this is the only cell with " + Digits(record["digits"]), 0),
        0u);
  } else if (kind == "pile" || kind == "chain") {
    EXPECT_EQ(text.rfind(Capitalised(unit) + ": " + (kind == "pile" ? "Pile" : "Chain") +
                             ": Digits " + Digits(record["digits"]),
                         0),
              0u);
    // A pile or a chain has to name at least two cells.
    EXPECT_GE(record["cells"].size(), 2u);
  } else if (kind == "known-count") {
    // Compared whole, because this text consists of the count and nothing after it.
    EXPECT_EQ(text, "Number of answers known: " + std::to_string(record["count"].get<int>()));
  } else if (kind == "box-line") {
    EXPECT_EQ(
        text.rfind("Box/Line Reduction for " + unit + " - digit " + Digits(record["digits"]), 0),
        0u);
  }
  // A record has a cell exactly when its text ends with a cell suffix; the two branches check both
  // directions.
  if (record.contains("cell")) {
    const std::string suffix = " - Cell (" + std::to_string(record["cell"][0].get<int>()) + "," +
                               std::to_string(record["cell"][1].get<int>()) +
                               ") - Possible digits: " + Digits(record["left"]);
    // Guards the subtraction below, which is unsigned and would wrap round for a text shorter than
    // the suffix. A failure leaves this helper, and the caller goes on to the next record.
    ASSERT_GE(text.size(), suffix.size());
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
  } else {
    EXPECT_EQ(text.find(" - Cell ("), std::string::npos);
  }
}

void ExpectRecordsBehindLog(const Json& object) {
  // Has to stop here on failure: the object is const, and reading a missing key of a const JSON
  // object is undefined behaviour.
  ASSERT_TRUE(object.contains("records"));
  EXPECT_EQ(LastKey(object), "records");
  const Json& log = object["log"];
  const Json& records = object["records"];
  // Records and log lines are paired by index, so the lengths must match before the loop reads
  // both.
  ASSERT_EQ(records.size(), log.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    ExpectRecordMatchesText(records[i], log[i].get<std::string>());
  }
}

// A fixture and the command to run on it, with any mode option already in place; the test adds the
// file and the JSON options.
struct RecordsCase {
  const char* fixture;
  std::vector<std::string> command;
};

TEST(JsonRecords, FollowEveryKeyAndAgreeWithTheirTexts) {
  // unsolvable.sudoku meets every technique and both endings of the trial.
  const RecordsCase cases[] = {
      {"solvable.sudoku", {"solve"}},
      {"unsolvable.sudoku", {"solve"}},
      {"unsolvable.sudoku", {"step"}},
      {"unsolvable.sudoku", {"step", "--until-answer"}},
  };
  for (const RecordsCase& c : cases) {
    std::vector<std::string> plain = c.command;
    plain.push_back(CliFixture(c.fixture).string());
    plain.push_back("--json");
    std::vector<std::string> withRecords = plain;
    withRecords.push_back("--records");
    // Names the last word of the command, which tells the two step cases apart: "step" and
    // "--until-answer".
    SCOPED_TRACE(std::string(c.fixture) + " " + c.command.back());

    const CliRun without = RunCli(plain);
    const CliRun with = RunCli(withRecords);
    EXPECT_EQ(with.status, without.status);
    const Json json = Parse(with);
    // Taking the records out gives the very object printed without --records.
    EXPECT_EQ(WithoutRecords(json).dump() + "\n", without.out);

    ExpectRecordsBehindLog(json);
    // The first pass has a log of its own, and so has every step, so each needs its own records.
    // solve prints no steps, hence the test for the key.
    ExpectRecordsBehindLog(json["initial"]);
    if (json.contains("steps")) {
      for (const Json& step : json["steps"]) ExpectRecordsBehindLog(step);
    }
  }
}

TEST(JsonRecords, BatchLinesEndWithTheRecordsOfTheirPuzzle) {
  const std::string file = CliFixture("batch.txt").string();
  const CliRun without = RunCli({"batch", "--jobs", "2", "--json", "--quiet", file});
  const CliRun with = RunCli({"batch", "--jobs", "2", "--json", "--records", "--quiet", file});
  EXPECT_EQ(with.status, without.status);
  // The two outputs are read side by side, so both runs must print their puzzles in the same order
  // although two jobs share the work.
  std::istringstream plainLines(without.out);
  std::istringstream recordLines(with.out);
  std::string plain;
  std::string withRecords;
  int lines = 0;
  while (std::getline(plainLines, plain)) {
    ASSERT_TRUE(std::getline(recordLines, withRecords));
    const Json json = Json::parse(withRecords);
    // getline has removed the newline, so the dump is compared as it is.
    EXPECT_EQ(WithoutRecords(json).dump(), plain);
    ExpectRecordsBehindLog(json);
    ExpectRecordsBehindLog(json["initial"]);
    ++lines;
  }
  // The loop ends with the plain output; this makes sure that the run with records printed no
  // further lines.
  EXPECT_FALSE(std::getline(recordLines, withRecords));
  // Two empty outputs would pass everything above without a single comparison.
  EXPECT_GT(lines, 0);
}

TEST(JsonRecords, NeedJson) {
  // Each of the three commands must refuse --records without --json as a usage error, before it
  // prints any result.
  for (const char* command : {"solve", "step", "batch"}) {
    const CliRun run = RunCli({command, CliFixture("solvable.sudoku").string(), "--records"});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_TRUE(run.out.empty()) << command;
    EXPECT_NE(run.err.find("--records needs --json"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace morva::testing
