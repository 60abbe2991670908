#pragma once

#include <string>

#include "file/puzzle_file.h"
#include "model/messages.h"  // kReadFromFileNote

namespace morva::lesson {

/// What a lesson is made from: the puzzle as it was entered and how to step through it.
struct LessonRequest {
  /// The puzzle's name on the page (the file name); any bytes, escaped on the page.
  std::string name;
  GridDigits givens{};
  /// SOLVE CELL STEP steps (on to the next new answer) instead of SINGLE STEP steps.
  bool untilAnswer = false;
  /// At most this many steps after the first pass, as `morva-cli step --steps`.
  int maxSteps = 1000;
  /// The note each given square's history starts with: how the puzzle was entered.
  std::string givenNote = kReadFromFileNote;
  /// The advanced stage is on: its steps come between the intersections and the trial.
  bool advanced = false;
};

/// One self-contained HTML5 page and what it found.
struct Lesson {
  std::string html;
  bool solved = false;
  int steps = 0;  ///< steps after the first pass
};

/// Steps through the puzzle on a new board exactly as `morva-cli step` does and writes the
/// page: the puzzle as entered, the first pass as step 0, every step with its number, its
/// texts in order and the grid after it (the squares it changed marked), the end with the
/// grid as far as it got, and the history of every square. Inline CSS, no network, complete
/// without JavaScript; a short script only adds a history panel to the final grid.
Lesson MakeLesson(const LessonRequest& request);

/// `text` as HTML character data or a quoted attribute value: & < > " ' as references,
/// bytes that are not UTF-8 and control characters other than tab and line feed as U+FFFD,
/// so that a file name can never end an element or break the page's encoding.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace morva::lesson
