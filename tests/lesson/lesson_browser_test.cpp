// Lessons as a real browser builds them: morva-cli writes the page, headless Chromium
// loads it and dumps its DOM, and what the DOM holds is checked against `morva-cli step
// --json` for the same puzzle and mode. The same checks on the page as written, parsed
// without any script running, show that it is complete without JavaScript.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/scratch_folder.h"

namespace morva::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A browser that hangs must fail the test, not stall the run.
constexpr unsigned kBrowserTimeoutSeconds = 90;

std::optional<fs::path> FindChromium() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::stringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path candidate = fs::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return std::nullopt;
}

// The DOM a browser dumped, read back with an HTML parser and searched with XPath.
class Dom {
 public:
  explicit Dom(const std::string& html)
      : m_doc(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                             HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
              xmlFreeDoc),
        m_xpath(m_doc ? xmlXPathNewContext(m_doc.get()) : nullptr, xmlXPathFreeContext) {}

  bool Valid() const { return m_doc != nullptr && m_xpath != nullptr; }

  std::vector<xmlNodePtr> Nodes(const std::string& expression, xmlNodePtr context = nullptr) {
    m_xpath->node = context != nullptr ? context : xmlDocGetRootElement(m_doc.get());
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), m_xpath.get()),
        xmlXPathFreeObject);
    std::vector<xmlNodePtr> nodes;
    if (result && result->nodesetval != nullptr) {
      for (int i = 0; i < result->nodesetval->nodeNr; ++i)
        nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    return nodes;
  }

  std::vector<std::string> Texts(const std::string& expression, xmlNodePtr context = nullptr) {
    std::vector<std::string> texts;
    for (xmlNodePtr node : Nodes(expression, context)) texts.push_back(Text(node));
    return texts;
  }

  static std::string Text(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
  }

  static bool HasClass(xmlNodePtr node, const std::string& name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("class"));
    std::stringstream classes(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    std::string word;
    while (classes >> word) {
      if (word == name) return true;
    }
    return false;
  }

 private:
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> m_doc;
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> m_xpath;
};

// "contains the class" in XPath 1.0.
std::string WithClass(const std::string& element, const std::string& name) {
  return element + "[contains(concat(' ', normalize-space(@class), ' '), ' " + name + " ')]";
}

class LessonInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    m_chromium = FindChromium();
    if (!m_chromium) {
      GTEST_SKIP() << "no browser: chromium is not installed here (scripts/setup installs it "
                      "where Debian's archive can be reached)";
    }
  }

  // Headless Chromium with a profile of its own in the scratch folder; as root (CI) it
  // must run without its sandbox.
  CliRun Chromium(std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless", "--disable-gpu", "--no-first-run",
                                    "--disable-dev-shm-usage",
                                    "--user-data-dir=" + (scratch.path() / "profile").string()};
    if (::geteuid() == 0) all.push_back("--no-sandbox");
    all.insert(all.end(), args.begin(), args.end());
    CliRunOptions options;
    options.timeoutSeconds = kBrowserTimeoutSeconds;
    return RunProgram(*m_chromium, all, options);
  }

  // The DOM the browser built from the page.
  std::string DumpDom(const fs::path& page) {
    const CliRun run = Chromium({"--dump-dom", "file://" + fs::absolute(page).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  // Writes the lesson of `puzzle` with `modeArgs` and returns its path.
  fs::path Lesson(const fs::path& puzzle, const std::vector<std::string>& modeArgs) {
    const fs::path page = scratch.path() / "lesson.html";
    std::vector<std::string> args = {"lesson", puzzle.string(), "-o", page.string()};
    args.insert(args.end(), modeArgs.begin(), modeArgs.end());
    const CliRun run = RunCli(args);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
    return page;
  }

  ScratchFolder scratch{"lesson"};

 private:
  std::optional<fs::path> m_chromium;
};

// The squares of a grid table that carry `name`, by index; and its 81 answers ('0' where a
// square is open or empty).
std::vector<int> SquaresWithClass(xmlNodePtr table, const std::string& name) {
  std::vector<int> squares;
  int row = 0;
  for (xmlNodePtr tr = table->children; tr != nullptr; tr = tr->next) {
    if (tr->type != XML_ELEMENT_NODE || xmlStrcmp(tr->name, BAD_CAST "tbody") != 0) continue;
    for (xmlNodePtr r = tr->children; r != nullptr; r = r->next) {
      if (r->type != XML_ELEMENT_NODE) continue;
      int column = 0;
      for (xmlNodePtr td = r->children; td != nullptr; td = td->next) {
        if (td->type != XML_ELEMENT_NODE || xmlStrcmp(td->name, BAD_CAST "td") != 0) continue;
        if (Dom::HasClass(td, name)) squares.push_back(row * 9 + column);
        ++column;
      }
      ++row;
    }
  }
  return squares;
}

std::string AnswersOf(Dom& dom, xmlNodePtr table) {
  std::string answers;
  for (xmlNodePtr td : dom.Nodes("./tbody/tr/td", table)) {
    const bool answered = Dom::HasClass(td, "g") || Dom::HasClass(td, "a");
    answers += answered ? Dom::Text(td) : "0";
  }
  return answers;
}

// Checks a lesson's DOM against the step JSON of the same puzzle and mode.
void CheckAgainstStep(Dom& dom, const Json& expected) {
  std::vector<Json> passes = {expected["initial"]};
  for (const Json& s : expected["steps"]) passes.push_back(s);

  const std::vector<xmlNodePtr> sections = dom.Nodes("//" + WithClass("section", "step"));
  ASSERT_EQ(sections.size(), passes.size());
  for (std::size_t n = 0; n < passes.size(); ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    EXPECT_EQ(
        dom.Texts("./h2", sections[n]),
        std::vector<std::string>{n == 0 ? "Step 0: the first pass" : "Step " + std::to_string(n)})
        << "one heading per step, with its number";
    EXPECT_EQ(dom.Texts(".//" + WithClass("ol", "texts") + "/li", sections[n]),
              passes[n]["log"].get<std::vector<std::string>>());
    // Every text links to the guide's section on its technique, which is on the page.
    for (xmlNodePtr item : dom.Nodes(".//" + WithClass("ol", "texts") + "/li", sections[n])) {
      const std::vector<xmlNodePtr> link = dom.Nodes("./a", item);
      ASSERT_EQ(link.size(), 1u) << Dom::Text(item);
      xmlChar* href = xmlGetProp(link[0], BAD_CAST "href");
      const std::string target = reinterpret_cast<const char*>(href);
      xmlFree(href);
      ASSERT_EQ(target.rfind("#technique-", 0), 0u) << target;
      EXPECT_EQ(dom.Nodes("//section[@id='techniques']/section[@id='" + target.substr(1) + "']/h3")
                    .size(),
                1u)
          << target;
    }
    const std::vector<xmlNodePtr> grids =
        dom.Nodes(".//" + WithClass("table", "grid"), sections[n]);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(SquaresWithClass(grids[0], "c"), passes[n]["changed"].get<std::vector<int>>());
  }

  const std::vector<xmlNodePtr> final = dom.Nodes("//table[@id='final-grid']");
  ASSERT_EQ(final.size(), 1u);
  EXPECT_EQ(AnswersOf(dom, final[0]), expected["answers"].get<std::string>());
  EXPECT_EQ(dom.Texts("//section[@id='end']/h2"),
            std::vector<std::string>{expected["solved"].get<bool>() ? "Puzzle Solved"
                                                                    : "Unable to solve puzzle!"});

  // The techniques guide ends the page, one section per technique in the order tried.
  EXPECT_EQ(dom.Texts("//section[@id='techniques']/section/h3"),
            (std::vector<std::string>{"Digits already used", "Islands", "Piles", "Chains",
                                      "Pointing pairs and triples (PointingPairsAndTriples)",
                                      "Box/line reduction (BoxLineReduction)",
                                      "The trial of a two-digit square"}));

  // Every square's whole history, reachable from its square of the final grid.
  const std::vector<xmlNodePtr> rows = dom.Nodes("//section[@id='histories']//tbody/tr");
  ASSERT_EQ(rows.size(), 81u);
  const std::vector<xmlNodePtr> links = dom.Nodes("./tbody/tr/td/a", final[0]);
  ASSERT_EQ(links.size(), 81u);
  for (std::size_t i = 0; i < 81; ++i) {
    SCOPED_TRACE("square " + std::to_string(i));
    xmlChar* id = xmlGetProp(rows[i], BAD_CAST "id");
    xmlChar* href = xmlGetProp(links[i], BAD_CAST "href");
    EXPECT_EQ("#" + std::string(reinterpret_cast<const char*>(id)),
              reinterpret_cast<const char*>(href));
    xmlFree(id);
    xmlFree(href);
    EXPECT_EQ(dom.Texts("./td/ol/li", rows[i]),
              expected["histories"][i].get<std::vector<std::string>>());
  }
}

struct ModeCase {
  const char* name;
  fs::path puzzle;
  std::vector<std::string> modeArgs;
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class LessonMatchesStep : public LessonInBrowser, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LessonMatchesStep, StepsTextsMarksAndAnswersAreThoseOfStepJson) {
  const ModeCase& c = GetParam();
  std::vector<std::string> stepArgs = {"step", c.puzzle.string(), "--json"};
  stepArgs.insert(stepArgs.end(), c.modeArgs.begin(), c.modeArgs.end());
  const CliRun step = RunCli(stepArgs);
  ASSERT_TRUE(step.status == 0 || step.status == 1) << step.err;
  const Json expected = Json::parse(step.out);

  const fs::path page = Lesson(c.puzzle, c.modeArgs);
  for (const bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "the DOM the browser built" : "the page as written, no script run");
    Dom dom(browser ? DumpDom(page) : ReadFile(page));
    ASSERT_TRUE(dom.Valid());
    CheckAgainstStep(dom, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LessonMatchesStep,
    ::testing::Values(
        ModeCase{"SampleSingleStep", MORVA_SAMPLE_PUZZLE, {}},
        ModeCase{"SampleSolveCellStep", MORVA_SAMPLE_PUZZLE, {"--until-answer"}},
        ModeCase{"Unsolvable", CliFixture("unsolvable.sudoku"), {}},
        ModeCase{"StepLimit", CliFixture("solvable.sudoku"), {"--steps", "3"}},
        ModeCase{"BrokenRules", fs::path(MORVA_FIXTURES_DIR) / "broken" / "row.sudoku", {}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(LessonInBrowser, TheFileNameIsTextNeverMarkup) {
  // Markup, quotes, an ampersand and a byte that is not UTF-8.
  const std::string name = "<b id=\"x\">&amp;'\xff.sudoku";
  const fs::path puzzle = scratch.path() / name;
  fs::copy_file(CliFixture("solvable.sudoku"), puzzle);
  Dom dom(DumpDom(Lesson(puzzle, {})));
  ASSERT_TRUE(dom.Valid());
  const std::string shown = "<b id=\"x\">&amp;'\xEF\xBF\xBD.sudoku";
  EXPECT_EQ(dom.Texts("//title"), std::vector<std::string>{"Sudoku lesson: " + shown});
  EXPECT_EQ(dom.Texts("//h1"), std::vector<std::string>{"Sudoku lesson: " + shown});
  EXPECT_TRUE(dom.Nodes("//b").empty()) << "the name became an element";
}

TEST_F(LessonInBrowser, SelectingASquareOfTheFinalGridShowsItsHistoryBesideIt) {
  // The page's own script, driven as a click would: a line added at the end clicks the
  // link of square (9,9).
  std::string page = ReadFile(Lesson(MORVA_SAMPLE_PUZZLE, {}));
  const std::size_t end = page.rfind("</body>");
  ASSERT_NE(end, std::string::npos);
  page.insert(end, "<script>document.querySelectorAll('#final-grid a')[80].click();</script>");
  const fs::path clicked = scratch.path() / "clicked.html";
  WriteFile(clicked, page);
  Dom dom(DumpDom(clicked));
  ASSERT_TRUE(dom.Valid());
  const std::vector<xmlNodePtr> panel = dom.Nodes("//aside[@id='history-panel']");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(xmlHasProp(panel[0], BAD_CAST "hidden"), nullptr) << "the panel is shown";
  EXPECT_EQ(dom.Texts("./h3", panel[0]), std::vector<std::string>{"History of square (9,9)"});
  const std::vector<std::string> shown = dom.Texts(".//li", panel[0]);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, dom.Texts("//tr[@id='h-9-9']/td/ol/li"));
}

// The lesson printed as a person prints it from the browser, on Letter (Chromium's own
// paper) and on A4, read back page by page with pdftotext. Every page that holds a step's
// heading holds that step's grid with its caption; the sample, stepped one deduction at a
// time, fits 50 pages; what only the screen uses is not printed, nor the final grid again.
TEST_F(LessonInBrowser, EveryPrintedStepKeepsItsGridOnItsPageInAtMostFiftyPages) {
  const auto pdftotext = [](const fs::path& pdf, int page) {
    CliRunOptions options;
    options.program = "pdftotext";
    const std::string n = std::to_string(page);
    return RunProgram("pdftotext", {"-f", n, "-l", n, pdf.string(), "-"}, options);
  };
  if (pdftotext("/nonexistent.pdf", 1).status == -1) {
    GTEST_SKIP() << "no pdftotext here (scripts/test installs poppler-utils)";
  }
  const std::string page = ReadFile(Lesson(MORVA_SAMPLE_PUZZLE, {}));
  for (const char* paper : {"Letter", "A4"}) {
    SCOPED_TRACE(paper);
    std::string sized = page;
    sized.insert(sized.find("</head>"), std::string("<style>@page{size:") + paper + "}</style>");
    const fs::path html = scratch.path() / (std::string(paper) + ".html");
    const fs::path pdf = scratch.path() / (std::string(paper) + ".pdf");
    WriteFile(html, sized);
    const CliRun printed = Chromium({"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(),
                                     "file://" + fs::absolute(html).string()});
    ASSERT_EQ(printed.status, 0) << printed.err;

    std::vector<std::string> pages;
    for (int n = 1;; ++n) {
      const CliRun text = pdftotext(pdf, n);
      if (text.status != 0) break;  // past the last page
      pages.push_back(text.out);
    }
    ASSERT_FALSE(pages.empty());
    EXPECT_LE(pages.size(), 50u);

    std::set<int> headed;
    for (std::size_t n = 0; n < pages.size(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n + 1));
      const std::string& text = pages[n];
      for (const std::string& line : SplitLines(text)) {
        int step = -1;
        if (std::sscanf(line.c_str(), "Step %d", &step) != 1 ||
            (line != "Step " + std::to_string(step) &&
             line != "Step " + std::to_string(step) + ": the first pass"))
          continue;
        headed.insert(step);
        EXPECT_NE(text.find("Grid after step " + std::to_string(step) + "\n"), std::string::npos)
            << "step " << step << " is printed apart from its grid";
      }
      EXPECT_EQ(text.find("Select a square"), std::string::npos);
      EXPECT_EQ(text.find("The grid at the end\n"), std::string::npos) << "printed twice";
    }
    EXPECT_EQ(headed.size(), 91u) << "every step, 0 to 90, has its heading printed";
  }
}

TEST_F(LessonInBrowser, RendersToAScreenshot) {
  const fs::path page = Lesson(MORVA_SAMPLE_PUZZLE, {});
  const fs::path shot = scratch.path() / "lesson.png";
  const CliRun run =
      Chromium({"--hide-scrollbars", "--window-size=1000,1400", "--screenshot=" + shot.string(),
                "file://" + fs::absolute(page).string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The size in the header: width and height, four bytes each, most significant first.
  const auto word = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(word(16), 1000u);
  EXPECT_EQ(word(20), 1400u);
}

}  // namespace
}  // namespace morva::testing
