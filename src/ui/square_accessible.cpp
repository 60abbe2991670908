/*
 * Gives Qt's accessibility layer an interface object for each CSudokuEdit. Qt calls the installed
 * factory when it needs an interface for an object; the factory wraps a square and returns null
 * for other objects. The wrapper keeps no copy of the square's state: each query reads the square
 * afresh, so answers follow its current text and display state.
 */
#include "ui/square_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "ui/sudoku_edit.h"

namespace morva {

namespace {

/// A square as a screen reader reads it: its place as the name, what it shows through the
/// text interface (as Orca reads an editable text), and the state words as its value and
/// description.
class SquareAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SquareAccessible(CSudokuEdit* square)
      : QAccessibleWidget(square, QAccessible::EditableText), m_square(square) {}

  // The void pointer loses its type, so the cast must first select the text interface base, which
  // has its own address inside the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The text interface: what the square shows, read-only for a reader (the user types).
  QString text(int startOffset, int endOffset) const override {
    const QString shown = m_square->ReadableText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    // A negative end means the end of the text. Clamping to the start already clamped keeps the
    // length from going negative: on "3 5 7", offsets 2 and 9 become 2 and 5 and give "5 7".
    endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(m_square->ReadableText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return QString();
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        // Squares are numbered from 0 along the rows: index 21 gives 21 / 9 + 1 = 3 and 21 % 9 + 1
        // = 4.
        return QStringLiteral("Row %1, column %2")
            .arg(m_square->m_index / 9 + 1)
            .arg(m_square->m_index % 9 + 1);
      case QAccessible::Value:
      case QAccessible::Description:
        return m_square->SpokenValue();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // ShowState switches read-only with the display state, so both flags are read on each query.
    state.editable = !m_square->isReadOnly();
    state.readOnly = m_square->isReadOnly();
    return state;
  }

 private:
  CSudokuEdit* m_square;
};

QAccessibleInterface* SquareFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  // Testing the type instead of the class name also accepts classes derived from CSudokuEdit.
  if (auto* square = dynamic_cast<CSudokuEdit*>(object)) return new SquareAccessible(square);
  return nullptr;
}

}  // namespace

void InstallSquareAccessibility() {
  // Each CSudokuEdit constructor calls this; the static's initialiser runs only once, so the
  // factory is not installed again.
  static const bool installed = [] {
    QAccessible::installFactory(SquareFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace morva
