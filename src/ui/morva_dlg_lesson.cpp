// File > Export Lesson: the puzzle as it was entered, stepped through from its givens and
// written as one HTML page by the same renderer as `morva-cli lesson`.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <system_error>

#include "file/puzzle_file.h"
#include "lesson/lesson_page.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

std::optional<QString> CMORVADlg::AskForLessonPath(const QString& suggested) {
  const std::string initial = suggested.toStdString();
  FileDialogRequest request;
  request.save = true;
  request.title = kLessonDialogTitle;
  request.defaultExtension = kLessonDefaultExtension;
  request.initialFileName = initial;
  request.filter = kLessonFileFilter;
  return RunFileDialog(this, request);
}

void CMORVADlg::OnFileExportLesson() {
  if (m_tutor.Input() == InputState::NoPuzzle) {
    MessageBox(ToQString(kNoPuzzleMessage));
    return;
  }
  // The lesson starts from the givens, whatever steps the user has taken since; the page
  // names the file as morva-cli would, byte for byte.
  lesson::LessonRequest request;
  request.givens = m_tutor.Givens();
  request.givenNote = m_tutor.GivenNote();
  request.advanced = m_tutor.AdvancedStage();
  QString suggested = ToQString(kLessonUntitledName);
  if (m_puzzlePath.isEmpty()) {
    request.name = "Untitled puzzle";
  } else {
    const QFileInfo file(m_puzzlePath);
    request.name = m_puzzleFile.filename().string();
    suggested =
        file.dir().filePath(file.completeBaseName() + u'.' + ToQString(kLessonDefaultExtension));
  }
  const std::optional<QString> path = AskForLessonPath(suggested);
  if (!path) return;

  const lesson::Lesson page = lesson::MakeLesson(request);
  std::error_code error;
  const std::filesystem::path target(QFile::encodeName(*path).toStdString());
  // The lesson never takes the place of the puzzle it was made from.
  if (!m_puzzleFile.empty() && IsSameFile(m_puzzleFile, target)) {
    error = make_error_code(WriteRefusal::kIsTheInput);
  }
  if (error || !WriteFileReplacing(target, page.html, &error)) {
    MessageBox(ToQString(kUnableToExportMessage) + u'\n' + QDir::toNativeSeparators(*path) + u'\n' +
               QString::fromStdString(error.message()));
  }
}

}  // namespace morva
