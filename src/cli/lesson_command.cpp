#include "cli/lesson_command.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "cli/commands.h"
#include "cli/messages.h"
#include "lesson/lesson_page.h"

namespace morva::cli {

CLI::App* AddLessonCommand(CLI::App& app, CliRequest& request) {
  CLI::App* lesson = app.add_subcommand(
      "lesson", "Write the steps through a puzzle file as one HTML page to read, print and share.");
  lesson->add_option("FILE", request.file, "Puzzle file (the first 256 bytes are read)")
      ->required();
  lesson
      ->add_option("-o,--output", request.output,
                   "Write the page to OUT.html (default: standard output)")
      ->type_name("OUT.html");
  lesson->add_flag("--until-answer", request.untilAnswer,
                   "Each step goes on until a new answer is found");
  lesson->add_option("--steps", request.maxSteps, "At most N steps")
      ->type_name("N")
      ->default_val(1000)
      ->check(CLI::Range(0, INT_MAX));
  return lesson;
}

int RunLessonCommand(const CliRequest& request, std::ostream& out, std::ostream& err) {
  lesson::LessonRequest lessonRequest;
  if (!ReadPuzzle(request.file, lessonRequest.givens, err)) return kExitError;
  lessonRequest.name = std::filesystem::path(request.file).filename().string();
  lessonRequest.untilAnswer = request.untilAnswer;
  lessonRequest.maxSteps = request.maxSteps;
  const lesson::Lesson page = lesson::MakeLesson(lessonRequest);

  if (request.output == "-") {
    out << page.html;
  } else {
    std::error_code error;
    if (!WriteFileReplacing(request.output, page.html, &error)) {
      err << kProgramName << ": cannot write '" << request.output << "': " << error.message()
          << '\n';
      return kExitError;
    }
  }
  return page.solved ? kExitSolved : kExitUnsolved;
}

}  // namespace morva::cli
