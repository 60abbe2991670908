#pragma once

#include <string_view>

#include "ui/resources.h"

namespace morva {

/// The tooltip of each of the six buttons: one sentence saying what it does.
constexpr std::string_view ButtonToolTip(int id) {
  switch (id) {
    case IDC_SOLVE_PUZZLE:
      return "Solve the whole puzzle with the techniques and show every answer found.";
    case IDC_SHOW_POSSIBILITIES:
      return "Show or hide the digits still possible in every square without a shown answer.";
    case IDC_SHOW_HISTORY:
      return "List the texts of the last step, or of the first pass after a puzzle is entered.";
    case IDC_SINGLE_STEP:
      return "Make the next deduction, show every answer and mark each square it changed.";
    case IDC_SOLVE_CELL_STEP:
      return "Go on until new answers are found and mark their squares without showing them.";
    case IDC_SHOW_ANSWERS:
      return "Show every answer found so far.";
    default:
      return {};
  }
}

/// What a screen reader calls the list box.
inline constexpr std::string_view kHistoryListName = "History and step texts";

}  // namespace morva
