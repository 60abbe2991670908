#pragma once

#include <array>
#include <string_view>

#include "rating/rating.h"
#include "ui/resources.h"

namespace morva {

/// Puzzle > New Puzzle: one command a level, in the order of the levels.
inline constexpr std::string_view kNewPuzzleMenu = "New Puzzle";
inline constexpr int ID_PUZZLE_NEW_FIRST = 32790;  // easy; the next four levels follow
inline constexpr int ID_PUZZLE_NEW_LAST = ID_PUZZLE_NEW_FIRST + kLevelCount - 1;
/// "Advanced", shown between Hard and Expert while the advanced stage is on.
inline constexpr int ID_PUZZLE_NEW_ADVANCED =
    ID_PUZZLE_NEW_FIRST + static_cast<int>(Level::kAdvanced);

/// Puzzle > Advanced Techniques: a check item, off at start. While it is on, SOLVE PUZZLE and
/// the steps try the advanced stage before the trial, the level names what it needs, and
/// New Puzzle offers "Advanced".
inline constexpr std::string_view kAdvancedTechniquesItem = "Advanced Techniques";
inline constexpr int ID_PUZZLE_ADVANCED_TECHNIQUES = 32789;

/// The level label: in the free space of the right-hand column, between SHOW HISTORY and
/// the list box, in dialog units, centred under the buttons. It spans the column from the
/// grid to the window's edge, so the longest title ("Level: More than one solution") fits
/// on one line, and is two lines high should a font make a title wrap. It takes no focus
/// and moves nothing.
struct LabelPlace {
  int x, y, width, height;
};
inline constexpr LabelPlace kLevelLabel = {244, 195, 126, 29};
/// "Level: " and the rating's title, e.g. "Level: Beyond MORVA".
inline constexpr std::string_view kLevelLabelPrefix = "Level: ";

/// A new puzzle is looked for this long before the window says none was found.
inline constexpr int kNewPuzzleTimeLimitMs = 10'000;
inline constexpr std::string_view kNoNewPuzzleMessage =
    "No new puzzle of this level was found in 10 seconds. Please try again.";

}  // namespace morva
