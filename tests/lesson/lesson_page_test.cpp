// The lesson page's own parts, in the process: what reaches the page from outside is escaped.
#include "lesson/lesson_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva::lesson {
namespace {

// Whatever bytes a file name holds, the page gets text that cannot end an element or an
// attribute and is valid UTF-8.
TEST(LessonEscaping, MarkupQuotesControlsAndBrokenUtf8) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"<script>&\"'", "&lt;script&gt;&amp;&quot;&#39;"},
      {"tab\tand\nline", "tab\tand\nline"},
      {std::string("nul\0esc\x1b del\x7f", 13), "nul" + fffd + "esc" + fffd + " del" + fffd},
      {"caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80"},
      {"\xC2\x85", fffd},                               // a C1 control
      {"\xC0\xAF", fffd + fffd},                        // overlong '/'
      {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"cut \xE2\x80", "cut " + fffd + fffd},           // truncated at the end
      {"\xFF<", fffd + "&lt;"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendEscaped(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

}  // namespace
}  // namespace morva::lesson
