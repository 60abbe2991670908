#pragma once

#include <QWidget>

namespace morva {

/// The frame that shows which square has the keyboard focus: a dark band around the square,
/// in the gap between squares, so that nothing of the square itself (its state colours,
/// its mark, its text) is covered. It follows the focus from square to square and hides
/// while the focus is anywhere else.
class SquareFocusFrame : public QWidget {
 public:
  /// A frame for the squares that are children of `grid`.
  explicit SquareFocusFrame(QWidget* grid);

  static constexpr int kWidth = 2;  ///< as wide as the gap between two squares of a block

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* focused);
};

}  // namespace morva
