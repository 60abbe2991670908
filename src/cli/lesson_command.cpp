#include "cli/lesson_command.h"

#include <filesystem>
#include <system_error>

#include "cli/commands.h"
#include "cli/messages.h"
#include "file/quoted_name.h"
#include "lesson/lesson_page.h"

namespace morva::cli {

int RunLessonCommand(const CliRequest& request, std::ostream& out, std::ostream& err) {
  lesson::LessonRequest lessonRequest;
  if (!ReadPuzzle(request.file, lessonRequest.givens, err)) return kExitError;
  lessonRequest.name = request.file == "-"
                           ? std::string("standard input")
                           : std::filesystem::path(request.file).filename().string();
  lessonRequest.untilAnswer = request.untilAnswer;
  lessonRequest.maxSteps = request.maxSteps;
  lessonRequest.advanced = request.advanced;
  const lesson::Lesson page = lesson::MakeLesson(lessonRequest);

  if (request.output == "-") {
    out << page.html;
  } else {
    std::error_code error;
    // The lesson never takes the place of the puzzle it was made from.
    if (request.file != "-" && IsSameFile(request.file, request.output)) {
      error = make_error_code(WriteRefusal::kIsTheInput);
    }
    if (error || !WriteFileReplacing(request.output, page.html, &error)) {
      err << kProgramName << ": cannot write " << QuotedName(request.output) << ": "
          << error.message() << '\n';
      return kExitError;
    }
  }
  return page.solved ? kExitSolved : kExitUnsolved;
}

}  // namespace morva::cli
