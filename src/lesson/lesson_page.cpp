/*
 * Turns one puzzle into one HTML page held in a string. MakeLesson lets the step flow drive a
 * tutor, and a callback renders the board into a side buffer as the flow goes; the page head
 * quotes the result and the step count, so it is written after that run. Board states become a
 * GridView first, so one table writer serves the entered puzzle, the steps and the final grid. The
 * parts are joined by element ids: links to steps, square histories and guide sections work only
 * while a link and its target build the same id.
 */
#include "lesson/lesson_page.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/puzzle_flow.h"
#include "flow/tutor.h"
#include "lesson/techniques_guide_html.h"
#include "model/messages.h"
#include "model/palette.h"
#include "model/rule_check.h"
#include "model/texts.h"

namespace morva::lesson {

namespace {

std::string CssColour(const Rgb& colour) {
  return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + ")";
}

// "(row,column)", 1-based, as the texts name a square.
std::string SquareName(int index) {
  // The index runs 0 to 80, row by row, so 13 gives 13 / 9 + 1 = 2 and 13 % 9 + 1 = 5: "(2,5)".
  return "(" + std::to_string(index / 9 + 1) + "," + std::to_string(index % 9 + 1) + ")";
}

// "h-row-column": the histories table row of a square.
std::string HistoryId(int index) {
  // AppendGrid builds its links and AppendHistories its row ids through this one function, which
  // keeps the two equal; square 80 is "h-9-9".
  return "h-" + std::to_string(index / 9 + 1) + "-" + std::to_string(index % 9 + 1);
}

// Squares are drawn in the window's colours: givens plain, answers in the known colours,
// open squares in the possibilities ink, a square without any digit left in the rejected
// brush, and what a step changed in the highlight brush. The changed squares also get a
// heavy outline, so that the mark survives black-and-white printing and colour blindness.
std::string StyleSheet() {
  // The fixed rules come first and the palette's colours are appended after them. An appended rule
  // therefore beats an earlier one of the same specificity, even one inside @media print, which is
  // why the print rules for .a and .o need !important to turn the ink black.
  std::string css = R"(:root{color-scheme:light}
body{font:16px/1.45 "Liberation Sans",Arial,Helvetica,sans-serif;color:#111;background:#fff;margin:0 auto;max-width:75rem;padding:0 1rem 2rem}
h1{font-size:1.6rem;margin:1rem 0 .25rem}
h2{font-size:1.2rem;margin:0 0 .4rem}
.vh{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}
.skip{position:absolute;left:-999px}.skip:focus{left:1rem;top:.5rem;background:#fff;padding:.25rem}
a{color:#0645ad}
code{font-family:"Liberation Mono","Courier New",monospace;overflow-wrap:anywhere}
nav ol{list-style:none;padding:0;margin:.5rem 0;display:flex;flex-wrap:wrap;gap:.15rem .4rem;font-size:.85rem}
section{margin-top:1.25rem}
.step{border-top:1px solid #888;padding-top:.75rem}
.clash{border-left:4px solid #8e2323;padding-left:.5rem}
.changed{margin:0 0 .4rem;font-size:.9rem;overflow-wrap:anywhere}
.body{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;align-items:flex-start}
.texts{flex:1 1 26rem;margin:0;padding-left:2.2rem;font-size:.9rem}
.legend{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;list-style:none;padding:0}
.legend li{display:flex;align-items:center;gap:.4rem}
.grid{border-collapse:collapse;margin:0;break-inside:avoid;page-break-inside:avoid}
.grid caption{text-align:left;font-size:.85rem;font-weight:bold;padding-bottom:.2rem}
.grid th{font-size:.7rem;font-weight:normal;color:#333;padding:0 .25rem}
.grid thead td{border:0}
.grid td,.key{box-sizing:border-box;width:2.9rem;height:2.9rem;border:1px solid #777;text-align:center;vertical-align:middle;padding:0;font-size:1.45rem;line-height:1;background:#fff;color:#000}
.key{display:inline-flex;align-items:center;justify-content:center}
.grid tbody tr:first-child td{border-top:3px solid #000}
.grid tbody tr:nth-child(3n) td{border-bottom:3px solid #000}
.grid tbody td:first-of-type{border-left:3px solid #000}
.grid tbody td:nth-of-type(3n){border-right:3px solid #000}
.grid .g,.key.g{font-weight:bold}
.grid .o,.key.o{font:.64rem/1.15 "Liberation Mono","Courier New",monospace!important;letter-spacing:.12em;white-space:pre}
.grid a{color:inherit;text-decoration:none;display:block}
.grid a:focus{outline:3px solid #0645ad}
.final{display:flex;flex-wrap:wrap;gap:1.5rem;align-items:flex-start}
#history-panel{flex:1 1 22rem;border:1px solid #888;padding:.5rem 1rem;font-size:.9rem}
#history-panel h3{margin:0;font-size:1rem}
.histories{border-collapse:collapse;font-size:.85rem}
.histories th,.histories td{border:1px solid #aaa;padding:.2rem .4rem;vertical-align:top;text-align:left}
.histories ol{margin:0;padding-left:1.8rem}
.histories tr:target{outline:3px solid #0645ad}
.texts a{color:inherit;text-decoration:underline dotted}
.technique{border-top:1px solid #bbb;padding-top:.5rem}
.technique h3{margin:0 0 .3rem}
.technique:target{outline:3px solid #0645ad}
pre.worked{font:.9rem/1.3 "Liberation Mono","Courier New",monospace;background:#f4f4f4;padding:.5rem;overflow-x:auto}
footer{margin-top:2rem;font-size:.8rem;color:#333}
@media screen{.print{display:none}}
@page{margin:10mm 12mm}
@media print{
body{max-width:none;padding:0;font-size:9pt;line-height:1.3}
nav,.skip,.screen,#history-panel,#final-grid{display:none!important}
a{color:inherit;text-decoration:none}
h1{font-size:14pt;margin:0 0 2mm}
h2{font-size:11pt;margin:0 0 1mm}
section{margin-top:3mm}
.step{padding-top:2mm;break-inside:avoid;page-break-inside:avoid}
h2,.changed{break-after:avoid;page-break-after:avoid}
.changed{font-size:8.5pt;margin:0 0 1mm}
.body{flex-wrap:nowrap;gap:0 5mm}
.body .grid{order:-1;flex:none}
.texts{flex:1 1 auto;font-size:8.5pt;padding-left:1.8rem}
.grid,.histories tr{break-inside:avoid;page-break-inside:avoid}
.grid caption{font-size:8pt;padding-bottom:.5mm}
.grid th{font-size:6pt}
.grid td{width:1.5rem;height:1.5rem;font-size:.9rem}
.grid .o{font-size:.44rem!important;line-height:1.1!important;letter-spacing:.06em}
.grid td,.key{-webkit-print-color-adjust:exact;print-color-adjust:exact}
.grid .a,.grid .o{color:#000!important}
.histories{font-size:7.5pt}
.histories th,.histories td{padding:.3mm 1mm}
}
)";
  css += ".grid .a,.key.a{background:" + CssColour(kKnownBrushColour) +
         ";color:" + CssColour(kKnownTextColour) + "}\n";
  css += ".grid .o,.key.o{color:" + CssColour(kPossibilitiesTextColour) + "}\n";
  css += ".grid .x{background:" + CssColour(kRejectedBrushColour) + "}\n";
  // Must stay the last colour rule. A changed square carries two classes, such as "a c", and both
  // selectors weigh the same, so the later background wins: a new answer keeps its text colour but
  // gets the highlight behind it.
  css += ".grid .c,.key.c{background:" + CssColour(kHighlightBrushColour) +
         ";outline:2px solid #000;outline-offset:-3px}\n";
  return css;
}

// Clicking or focusing a square of the final grid shows its history beside the grid; the
// page reads the same without it.
constexpr std::string_view kScript = R"(<script>
(function(){
var grid=document.getElementById('final-grid'),panel=document.getElementById('history-panel');
if(!grid||!panel)return;
function show(link){
var row=document.getElementById(link.getAttribute('href').slice(1));
if(!row)return;
panel.hidden=false;
panel.querySelector('h3').textContent='History of square '+row.cells[0].textContent;
var list=panel.querySelector('div');
list.innerHTML=row.cells[1].innerHTML;
}
grid.addEventListener('click',function(e){var a=e.target.closest('a');if(a){e.preventDefault();show(a);}});
grid.addEventListener('focusin',function(e){var a=e.target.closest('a');if(a)show(a);});
})();
</script>
)";

// What a grid shows of one square.
struct Square {
  // kEmpty comes only from GivensView, for a square nobody filled in; BoardView gives each square
  // one of the other three kinds.
  enum Kind { kEmpty, kGiven, kAnswer, kOpen } kind = kEmpty;
  // Stays 0 for kEmpty and kOpen, where no digit is settled.
  int answer = 0;
  std::string candidates;  // kOpen: the digits still possible, increasing
  bool changed = false;
};
using GridView = std::array<Square, 81>;

// Shows the entry alone, with no candidates. Squares without a given keep the default kEmpty, so
// the puzzle grid has blanks where the step grids have pads of digits.
GridView GivensView(const GridDigits& givens) {
  GridView view;
  for (std::size_t i = 0; i < 81; ++i) {
    if (givens[i] != 0) view[i] = Square{Square::kGiven, givens[i], {}, false};
  }
  return view;
}

// The board decides first whether a square is settled, and the givens only tell a given from a
// found answer. A given whose answer on the board is 0 would thus be drawn as open.
GridView BoardView(const Board& board, const GridDigits& givens, const std::vector<int>& changed) {
  GridView view;
  for (int index = 0; index < 81; ++index) {
    Square& square = view[static_cast<std::size_t>(index)];
    square.answer = board.AnswerAt(index);
    if (square.answer == 0) {
      square.kind = Square::kOpen;
      square.candidates = CandidateDigits(board.FindCell(index));
    } else {
      square.kind = givens[static_cast<std::size_t>(index)] != 0 ? Square::kGiven : Square::kAnswer;
    }
  }
  // Marking comes after the kinds are set and leaves them alone. An index listed twice does no
  // harm, one outside the board is passed over, and an empty list gives a grid without marks.
  for (int index : changed) {
    if (Board::IsCellIndex(index)) view[static_cast<std::size_t>(index)].changed = true;
  }
  return view;
}

// The candidates of an open square as a 3 x 3 pad: digit d on line (d-1)/3, place (d-1)%3,
// a blank where it is no longer possible.
std::string Pad(const std::string& candidates) {
  // Eleven characters: three lines of three blanks with a line feed after the first two. The
  // stride is therefore 4, not 3: digit 6 has d = 5, so it goes to 1 * 4 + 2 = 6, the end of the
  // middle line, and digit 9 goes to 2 * 4 + 2 = 10, the last character. Input must be '1' to '9'.
  // The blanks and line feeds show because .o sets white-space:pre.
  std::string pad = "   \n   \n   ";
  for (char digit : candidates) {
    const int d = digit - '1';
    pad[static_cast<std::size_t>((d / 3) * 4 + d % 3)] = digit;
  }
  return pad;
}

// A 9 x 9 table with row and column headers a screen reader announces. `linked`: every
// square links to its row of the histories table.
void AppendGrid(std::string& out, std::string_view caption, const GridView& view,
                std::string_view id, bool linked) {
  // Caption and id are written as they come, without escaping, so callers must pass plain text.
  out += "<table class=\"grid\"";
  // The step grids pass an empty id and get no attribute, because an id may occur only once in a
  // page.
  if (!id.empty()) {
    out += " id=\"";
    out += id;
    out += '"';
  }
  out += "><caption>";
  out += caption;
  out += "</caption>\n<thead><tr><td></td>";
  for (int column = 1; column <= 9; ++column) {
    out += "<th scope=\"col\"><span class=\"vh\">column </span>" + std::to_string(column) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (int row = 0; row < 9; ++row) {
    // The row header is a th, so td:first-of-type and td:nth-of-type(3n) in the style sheet count
    // squares alone, and the thick lines fall after columns 3, 6 and 9. With a td here they would
    // shift by one.
    out +=
        "<tr><th scope=\"row\"><span class=\"vh\">row </span>" + std::to_string(row + 1) + "</th>";
    for (int column = 0; column < 9; ++column) {
      const int index = row * 9 + column;
      const Square& square = view[static_cast<std::size_t>(index)];
      std::string classes;
      std::string content;
      switch (square.kind) {
        case Square::kEmpty:
          break;
        case Square::kGiven:
        case Square::kAnswer:
          classes = square.kind == Square::kGiven ? "g" : "a";
          content = std::to_string(square.answer);
          break;
        case Square::kOpen:
          // An open square with no digit left is a dead end. The colour alone would say nothing to
          // a screen reader, so hidden words go with it.
          if (square.candidates.empty()) {
            classes = "x";
            content = "<span class=\"vh\">no possible digit</span>";
          } else {
            classes = "o";
            content = Pad(square.candidates);
          }
          break;
      }
      // The mark is added to the kind's class, not put in its place: "a" becomes "a c", while a
      // square without a class gets "c" alone.
      if (square.changed) classes += classes.empty() ? "c" : " c";
      out += "<td";
      if (!classes.empty()) out += " class=\"" + classes + "\"";
      out += '>';
      // A blank square would give a link with nothing in it. The final grid, the one that is
      // linked, comes from BoardView, which leaves no square kEmpty.
      if (linked) {
        out += "<a href=\"#" + HistoryId(index) + "\">" + content + "</a>";
      } else {
        out += content;
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody></table>\n";
}

// Each text links to the guide's section on the technique that wrote it.
void AppendTexts(std::string& out, const std::vector<Record>& records) {
  if (records.empty()) {
    out += "<p class=\"texts\">No texts.</p>\n";
    return;
  }
  out += "<ol class=\"texts\">\n";
  for (const Record& record : records) {
    out += "<li>";
    // An empty anchor means the guide has no section for this record, and the text then stands
    // without a link. Both tests below look at the same string, so the opening and closing tags
    // stay paired.
    const std::string anchor = GuideAnchor(record);
    if (!anchor.empty()) out += "<a href=\"#" + anchor + "\">";
    AppendEscaped(out, RecordText(record));
    if (!anchor.empty()) out += "</a>";
    out += "</li>\n";
  }
  out += "</ol>\n";
}

void AppendStep(std::string& out, int number, const Board& board, const GridDigits& givens,
                const PassRecord& pass) {
  // The navigation list in MakeLesson links to this same "step-" form, and the heading's id adds
  // "-h" for aria-labelledby.
  const std::string id = "step-" + std::to_string(number);
  const std::string title =
      number == 0 ? "Step 0: the first pass" : "Step " + std::to_string(number);
  out += "<section class=\"step\" id=\"" + id + "\" aria-labelledby=\"" + id + "-h\">\n";
  out += "<h2 id=\"" + id + "-h\">" + title + "</h2>\n<p class=\"changed\">";
  if (pass.changed.empty()) {
    out += "No square changed.";
  } else {
    out += pass.changed.size() == 1 ? "Square changed:" : "Squares changed:";
    for (int index : pass.changed) out += " " + SquareName(index);
  }
  out += "</p>\n<div class=\"body\">\n";
  // The texts precede the grid in the source, which is the reading order on screen and for a
  // screen reader; in print the style sheet moves the grid in front with order:-1.
  AppendTexts(out, pass.records);
  AppendGrid(out, "Grid after step " + std::to_string(number),
             BoardView(board, givens, pass.changed), "", false);
  out += "</div>\n</section>\n";
}

void AppendHistories(std::string& out, const Board& board) {
  out +=
      "<section id=\"histories\" aria-labelledby=\"histories-h\">\n"
      "<h2 id=\"histories-h\">History of every square</h2>\n"
      "<table class=\"histories\"><caption class=\"vh\">Every note of every square, oldest "
      "first</caption>\n<thead><tr><th scope=\"col\">Square</th><th scope=\"col\">Notes, "
      "oldest first</th></tr></thead>\n<tbody>\n";
  // All 81 rows are written, with or without notes, since every square of the final grid links to
  // its row.
  for (int index = 0; index < 81; ++index) {
    // The script reads cell 0 for the square's name and copies the inner HTML of cell 1 into the
    // panel, so a row must keep these two cells in this order.
    out +=
        "<tr id=\"" + HistoryId(index) + "\"><th scope=\"row\">" + SquareName(index) + "</th><td>";
    const std::vector<std::string> history = HistoryOf(board, index);
    if (history.empty()) {
      out += "No note.";
    } else {
      out += "<ol>";
      for (const std::string& note : history) {
        out += "<li>";
        AppendEscaped(out, note);
        out += "</li>";
      }
      out += "</ol>";
    }
    out += "</td></tr>\n";
  }
  out += "</tbody></table>\n</section>\n";
}

// The digits 1 to 9 become one character each, so the line is always 81 long: a lone 5 in the
// first square gives '5' followed by 80 dots.
std::string PuzzleLine(const GridDigits& givens) {
  std::string line(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (givens[i] != 0) line[i] = static_cast<char>('0' + givens[i]);
  }
  return line;
}

}  // namespace

// Appends to what `out` already holds. Each round moves i on by at least one byte, so malformed
// input can't stall the loop.
void AppendEscaped(std::string& out, std::string_view text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      switch (byte) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        case '\'':
          out += "&#39;";
          break;
        case '\t':
        case '\n':
          out += static_cast<char>(byte);
          break;
        default:
          // Catches the carriage return too, since only tab and line feed have cases of their own
          // above.
          if (byte < 0x20 || byte == 0x7F) {
            out += kReplacement;
          } else {
            out += static_cast<char>(byte);
          }
      }
      ++i;
      continue;
    }
    // A multi-byte sequence: the lead byte gives its length and the least code point it
    // may stand for, which rules out overlong forms; surrogates and anything past U+10FFFF
    // are refused too.
    std::size_t length = 0;
    // Gathers the payload bits, six more for each continuation byte. For C3 A9 the lead gives 3,
    // and 3 * 64 + 0x29 = 0xE9.
    char32_t point = 0;
    char32_t least = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, point = byte & 0x1F, least = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3, point = byte & 0x0F, least = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, point = byte & 0x07, least = 0x10000;
    }
    // Length 0 means the byte can't lead a sequence: a stray continuation byte, C0, C1, or F5 and
    // up. The size test comes before the loop, which would otherwise read past the end of a text
    // cut off in mid-character.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // Examples of what falls here: E0 80 80 gives 0, below the least 0x800 of three bytes; ED A0
    // 80 gives 0xD800, a surrogate; F4 90 80 80 gives 0x110000, past the last code point.
    valid = valid && point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    if (!valid) {
      out += kReplacement;
      // Moves on by one byte, not by the length the lead announced, so that a good character after
      // a broken lead survives: C3 followed by 'A' gives U+FFFD and then 'A'. A truncated E2 82
      // gives two replacements.
      ++i;
      continue;
    }
    // A C1 control is as unwelcome in a page as a C0 one: one replacement for the character.
    if (point <= 0x9F) {
      // A valid sequence stands for at least 0x80, so only 0x80 to 0x9F arrive here. C2 85 is one
      // such character, and both its bytes are skipped below.
      out += kReplacement;
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
}

Lesson MakeLesson(const LessonRequest& request) {
  Lesson lesson;
  Tutor tutor;
  // Set before the flow starts, because the flow takes its steps from this tutor.
  tutor.SetAdvancedStage(request.advanced);
  // Kept apart from the page: the steps are rendered during the run, but the head and the
  // navigation that precede them need the final count.
  std::string steps;
  int number = 0;
  const StepOutcome outcome = RunStepFlow(
      tutor, request.givens, request.untilAnswer, request.maxSteps,
      [&](const Board& now, const PassRecord& pass) {
        // Rendered at once, while `now` shows the board as this pass left it. `number` lives
        // outside the callback and counts its calls, so the first pass becomes step 0 and the
        // first real step is 1.
        AppendStep(steps, number++, now, request.givens, pass);
      },
      request.givenNote);
  const Board& board = tutor.GetBoard();
  // A grid with a digit twice in a unit is never called solved, however full.
  lesson.solved = IsSolvedGrid(board);
  // Looks at the digits as entered, not at the board, and doesn't stop anything: the flow has
  // already run, and a clash only adds a warning to the page.
  const std::optional<RuleClash> clash = FindFirstClash(request.givens);
  lesson.steps = static_cast<int>(outcome.steps.size());
  // The flow ends early only on a step that changed nothing; otherwise the limit ended it.
  const bool stoppedAtLimit = !lesson.solved && lesson.steps == request.maxSteps &&
                              (outcome.steps.empty() || !outcome.steps.back().changed.empty());
  const std::string_view mode = request.untilAnswer ? kSolveCellStep : kSingleStep;
  const std::string_view result = lesson.solved ? kPuzzleSolved : kUnableToSolve;

  std::string name;
  // Escaped once here; the title and the heading both use the result, so neither may escape it
  // again.
  AppendEscaped(name, request.name);
  const std::string stepCount =
      std::to_string(lesson.steps) + (lesson.steps == 1 ? " step" : " steps");

  std::string& out = lesson.html;
  // An estimate that saves regrowing the string: the steps plus 64 KiB for the rest. A longer page
  // still fits, as the string grows.
  out.reserve(steps.size() + 64 * 1024);
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"MORVA\">\n<title>Sudoku lesson: " +
      name + "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n";
  out +=
      "<a class=\"skip\" href=\"#end\">Skip to the end</a>\n<header>\n<h1>Sudoku lesson: " + name +
      "</h1>\n<p>MORVA steps through this puzzle the way a person would and explains every "
      "change to every square: the first pass, then " +
      stepCount + " of " + std::string(mode) +
      (request.untilAnswer ? " (each goes on until a new answer is found)"
                           : " (one deduction each)") +
      ". Result: " + std::string(result) + "</p>\n</header>\n";

  out += "<nav aria-label=\"Steps\"><ol>";
  // Runs up to and including lesson.steps because step 0 isn't counted in it: with 2 steps the
  // list reads "Step 0", 1, 2. The targets exist only if the callback ran once for the first pass
  // and once for each step.
  for (int n = 0; n <= lesson.steps; ++n) {
    const std::string s = std::to_string(n);
    out += "<li><a href=\"#step-" + s + "\">" + (n == 0 ? "Step 0" : s) + "</a></li>";
  }
  out +=
      "<li><a href=\"#end\">The end</a></li><li><a href=\"#histories\">Histories</a></li>"
      "<li><a href=\"#techniques\">Techniques</a></li>"
      "</ol></nav>\n<main>\n";

  out +=
      "<section id=\"puzzle\" aria-labelledby=\"puzzle-h\">\n<h2 id=\"puzzle-h\">The "
      "puzzle</h2>\n<p>As entered, row by row (a dot for an empty square): <code>" +
      PuzzleLine(request.givens) + "</code></p>\n";
  if (clash) {
    out += "<p class=\"clash\"><strong>These givens break the rules of Sudoku:</strong> " +
           DescribeClash(*clash) +
           ". The steps go as far as they can, but the puzzle cannot be solved.</p>\n";
  }
  // The samples use the grid's own class letters, so a palette change reaches the legend too. The
  // open sample is what Pad makes of "13579".
  out +=
      "<ul class=\"legend\">"
      "<li><span class=\"key g\">5</span>a given digit</li>"
      "<li><span class=\"key a\">5</span>an answer found</li>"
      "<li><span class=\"key o\">1 3\n 5 \n7 9</span>an open square: the digits still "
      "possible</li>"
      "<li><span class=\"key c\">&nbsp;</span>a square the step changed</li>"
      "</ul>\n<div class=\"body\">\n";
  AppendGrid(out, "The puzzle as entered", GivensView(request.givens), "puzzle-grid", false);
  out += "</div>\n</section>\n";

  out += steps;

  out += "<section id=\"end\" aria-labelledby=\"end-h\">\n<h2 id=\"end-h\">" + std::string(result) +
         "</h2>\n<p>";
  // With a limit of 3, three steps that all changed something count as stopped; if the third
  // changed nothing, the flow had run dry by itself and the sentence is left out. With a limit of
  // 0 there is no last step to look at, and an unsolved puzzle counts as stopped.
  if (stoppedAtLimit) {
    out += "Stopped after " + stepCount + ", the most this lesson was asked to show. ";
  }
  // On paper the grid at the end is the grid after the last step, printed there already;
  // selecting a square is for the screen.
  out +=
      "<span class=\"screen\">Select a square to read its history.</span><span "
      "class=\"print\">The grid at the end is the grid after step " +
      std::to_string(lesson.steps) + " above.</span></p>\n<div class=\"final\">\n";
  // No changed squares are passed, so this grid has no marks. The id is the one the script and the
  // print rules look for.
  AppendGrid(out, "The grid at the end", BoardView(board, request.givens, {}), "final-grid", true);
  // Hidden until the script's first selection, so without JavaScript no empty box appears. The
  // script fills the h3 and the div, and both must be there.
  out +=
      "<aside id=\"history-panel\" aria-live=\"polite\" hidden><h3>History</h3><div></div>"
      "</aside>\n</div>\n</section>\n";
  AppendHistories(out, board);
  // Gets the same flag as the tutor. If the two differed, texts of the advanced stage could link
  // to sections the guide had left out.
  out += GuideHtml(request.advanced);
  out += "</main>\n<footer><p>Made by MORVA.</p></footer>\n";
  // Comes after the grid and the panel because it looks both up as soon as it is parsed and gives
  // up if either is absent.
  out += kScript;
  out += "</body>\n</html>\n";
  return lesson;
}

}  // namespace morva::lesson
