#include "ui/square_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/sudoku_edit.h"

namespace morva {

namespace {

class SquareAccessible : public QAccessibleWidget {
 public:
  explicit SquareAccessible(CSudokuEdit* square)
      : QAccessibleWidget(square, QAccessible::EditableText), m_square(square) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return QStringLiteral("Row %1, column %2")
            .arg(m_square->m_index / 9 + 1)
            .arg(m_square->m_index % 9 + 1);
      case QAccessible::Value:
        return m_square->SpokenValue();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !m_square->isReadOnly();
    state.readOnly = m_square->isReadOnly();
    return state;
  }

 private:
  CSudokuEdit* m_square;
};

QAccessibleInterface* SquareFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  if (auto* square = dynamic_cast<CSudokuEdit*>(object)) return new SquareAccessible(square);
  return nullptr;
}

}  // namespace

void InstallSquareAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(SquareFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace morva
