// Arbitrary bytes as a lesson's puzzle name and puzzle file: byte 0 picks the kind of step
// (bit 0: on to the next new answer), byte 1 the most steps (0 to 255), byte 2 the length of
// the name that follows, and the rest is the puzzle file. The page must be well-formed
// whatever the name holds: strict UTF-8, no control byte but tab and line feed, every
// element closed in order, no '<' or '>' in text or attributes, every '&' a reference, the
// escaped name as the title, and one section for every step.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "file/puzzle_file.h"
#include "lesson/lesson_page.h"

namespace {

[[noreturn]] void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "lesson page, byte %zu: %s\n", at, what);
  std::abort();
}

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
void CheckUtf8(std::string_view page) {
  std::size_t i = 0;
  while (i < page.size()) {
    const auto lead = static_cast<unsigned char>(page[i]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\t' && lead != '\n') || lead == 0x7F) Fail("a control byte", i);
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      Fail("a byte that starts no UTF-8 character", i);
    }
    if (i + length > page.size()) Fail("a UTF-8 character cut short", i);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(page[i + k]);
      if ((next & 0xC0u) != 0x80u) Fail("a UTF-8 character cut short", i);
      code = (code << 6) | (next & 0x3Fu);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
      Fail("an overlong form, a surrogate or a code past U+10FFFF", i);
    i += length;
  }
}

bool IsVoid(std::string_view name) {
  return name == "meta" || name == "br" || name == "img" || name == "link" || name == "hr" ||
         name == "input" || name == "col" || name == "wbr";
}

// A '&' at `at` begins one of the references the page uses.
std::size_t ReferenceLength(std::string_view page, std::size_t at) {
  for (std::string_view reference : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&nbsp;"}) {
    if (page.substr(at, reference.size()) == reference) return reference.size();
  }
  Fail("a '&' that begins no reference", at);
}

void CheckElements(std::string_view page) {
  constexpr std::string_view kDoctype = "<!DOCTYPE html>\n";
  if (page.substr(0, kDoctype.size()) != kDoctype) Fail("no doctype", 0);
  std::vector<std::string_view> open;
  std::size_t i = kDoctype.size();
  bool sawHtml = false;
  while (i < page.size()) {
    const char c = page[i];
    if (c == '&') {
      i += ReferenceLength(page, i);
      continue;
    }
    if (c == '>') Fail("a '>' in text", i);
    if (c != '<') {
      ++i;
      continue;
    }
    const bool closing = i + 1 < page.size() && page[i + 1] == '/';
    std::size_t at = i + (closing ? 2 : 1);
    const std::size_t nameStart = at;
    while (at < page.size() &&
           ((page[at] >= 'a' && page[at] <= 'z') || (page[at] >= '0' && page[at] <= '9'))) {
      ++at;
    }
    const std::string_view name = page.substr(nameStart, at - nameStart);
    if (name.empty()) Fail("a '<' that begins no tag", i);
    // Attributes: name="value" pairs; a value holds no '<', '>' or raw '"'.
    bool inValue = false;
    while (at < page.size() && (inValue || page[at] != '>')) {
      const char a = page[at];
      if (a == '"') {
        inValue = !inValue;
      } else if (a == '<' || (inValue && a == '>')) {
        Fail("a '<' or '>' inside a tag", at);
      } else if (a == '&' && inValue) {
        at += ReferenceLength(page, at);
        continue;
      }
      ++at;
    }
    if (at == page.size()) Fail("a tag that never ends", i);
    ++at;
    if (closing) {
      if (open.empty() || open.back() != name) Fail("an element closed out of order", i);
      open.pop_back();
    } else {
      if (open.empty()) {
        if (name != "html" || sawHtml) Fail("content outside the html element", i);
        sawHtml = true;
      }
      if (name == "script" || name == "style") {
        const std::string end = "</" + std::string(name) + ">";
        const std::size_t stop = page.find(end, at);
        if (stop == std::string_view::npos) Fail("a script or style that never ends", i);
        at = stop + end.size();
      } else if (!IsVoid(name)) {
        open.push_back(name);
      }
    }
    i = at;
  }
  if (!open.empty() || !sawHtml) Fail("elements left open at the end", page.size());
}

std::size_t Count(std::string_view page, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = page.find(what); at != std::string_view::npos;
       at = page.find(what, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  morva::lesson::LessonRequest request;
  request.untilAnswer = (data[0] & 1) != 0;
  request.maxSteps = data[1];
  const std::size_t nameLength = std::min<std::size_t>(data[2], size - 3);
  request.name.assign(reinterpret_cast<const char*>(data + 3), nameLength);
  const std::vector<char> file(data + 3 + nameLength, data + size);
  request.givens = morva::ParsePuzzleText(file.data(), file.size());

  const morva::lesson::Lesson lesson = morva::lesson::MakeLesson(request);
  const std::string_view page = lesson.html;
  CheckUtf8(page);
  CheckElements(page);
  std::string title = "<title>Sudoku lesson: ";
  morva::lesson::AppendEscaped(title, request.name);
  title += "</title>";
  if (page.find(title) == std::string_view::npos) Fail("the title is not the escaped name", 0);
  if (lesson.steps < 0 || lesson.steps > request.maxSteps) Fail("more steps than asked", 0);
  if (Count(page, "<section class=\"step\"") != static_cast<std::size_t>(lesson.steps) + 1)
    Fail("another number of step sections than steps", 0);
  return 0;
}
