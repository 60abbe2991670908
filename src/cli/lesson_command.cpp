/*
 * Turns one puzzle into a finished HTML page and delivers it. The givens are read first and the
 * page is built whole in memory before the output is touched, so a puzzle that cannot be read
 * leaves an existing output file as it was. A failed read or write gives kExitError, even for a
 * solved puzzle.
 */
#include "cli/lesson_command.h"

#include <system_error>

#include "cli/commands.h"
#include "cli/messages.h"
#include "file/quoted_name.h"
#include "lesson/lesson_page.h"

namespace morva::cli {

int RunLessonCommand(const LessonRequest& request, const CommandContext& context) {
  lesson::LessonRequest lessonRequest;
  if (!ReadPuzzle(request.file, lessonRequest.givens, context.err)) return kExitError;
  lessonRequest.name = request.file.standardStream ? std::string("standard input")
                                                   : request.file.path.filename().string();
  lessonRequest.untilAnswer = request.untilAnswer;
  lessonRequest.maxSteps = request.steps;
  lessonRequest.advanced = request.advanced;
  const lesson::Lesson page = lesson::MakeLesson(lessonRequest);

  if (request.output.standardStream) {
    context.out << page.html;
  } else {
    // Both the check against the input and the write report through this one variable, so a single
    // message below serves either refusal.
    std::error_code error;
    // The lesson never takes the place of the puzzle it was made from.
    if (!request.file.standardStream && IsSameFile(request.file.path, request.output.path)) {
      error = make_error_code(WriteRefusal::kIsTheInput);
    }
    // The test of error comes first, so a refusal set above skips the write altogether.
    if (error || !WriteFileReplacing(request.output.path, page.html, &error)) {
      context.err << kProgramName << ": cannot write " << QuotedName(request.output.path.string())
                  << ": " << error.message() << '\n';
      return kExitError;
    }
  }
  return page.solved ? kExitSolved : kExitUnsolved;
}

}  // namespace morva::cli
