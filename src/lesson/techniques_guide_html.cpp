/*
 * Writes the techniques guide as one HTML section and gives the link target that belongs to a
 * record. GuideHtml and GuideAnchor walk the same list and build ids through SectionId, so a
 * text's link and its section agree.
 */
#include "lesson/techniques_guide_html.h"

#include "lesson/lesson_page.h"
#include "model/techniques_guide.h"

namespace morva::lesson {

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

// The id goes into attributes unescaped, so a section's id must be plain, like "x-wing", which
// becomes "technique-x-wing".
std::string SectionId(const std::string& id) { return "technique-" + id; }

}  // namespace

std::string GuideAnchor(const Record& record) {
  const std::string id = TechniqueId(record);
  if (id.empty()) return "";
  for (const GuideSection& section : TechniquesGuide()) {
    // The list is searched so that a technique without a section gives "" and not a link to
    // nowhere.
    if (section.id == id) return SectionId(id);
  }
  return "";
}

std::string GuideHtml(bool advancedStage) {
  std::string out =
      "<section id=\"techniques\" aria-labelledby=\"techniques-h\">\n<h2 id=\"techniques-h\">" +
      Escaped(GuideTitle()) + "</h2>\n<p>" + Escaped(GuideIntroduction()) + "</p>\n";
  for (const GuideSection& section : TechniquesGuide()) {
    // Leaves out the whole section, heading and id included.
    if (section.technique == Technique::kAdvanced && !advancedStage) continue;
    const std::string id = SectionId(section.id);
    out += "<section class=\"technique\" id=\"" + id + "\" aria-labelledby=\"" + id +
           "-h\">\n<h3 id=\"" + id + "-h\">" + Escaped(section.title) + "</h3>\n";
    for (const std::string& paragraph : section.looksFor)
      out += "<p>" + Escaped(paragraph) + "</p>\n";
    out += "<pre class=\"worked\">";
    for (std::size_t i = 0; i < section.grid.size(); ++i) {
      // A line feed between rows, none after the last.
      if (i != 0) out += '\n';
      out += Escaped(section.grid[i]);
    }
    out += "</pre>\n<p>" + Escaped(section.worked) +
           "</p>\n<p>Its texts:</p>\n<ul class=\"phrases\">\n";
    // The texts' own blanks count (some have two in a row): kept by white-space, which the
    // window's text browser honours too.
    for (const std::string& phrase : section.phrases) {
      out += "<li><code style=\"white-space:pre-wrap\">" + Escaped(phrase) + "</code></li>\n";
    }
    out += "</ul>\n</section>\n";
  }
  out += "</section>\n";
  return out;
}

}  // namespace morva::lesson
