#pragma once

namespace morva {

// The window's colours as plain numbers, so that pages written without the window (lessons)
// paint with the same ones; the window turns them into its own colour type (ui/colours.h).

/// A colour by its red, green and blue parts, 0 to 255 each.
struct Rgb {
  int red;
  int green;
  int blue;
};

// The window's brushes.
inline constexpr Rgb kKnownBrushColour = {230, 232, 250};          // lavender
inline constexpr Rgb kPossibilitiesBrushColour = {175, 238, 238};  // pale turquoise
inline constexpr Rgb kPlainBrushColour = {255, 255, 255};
inline constexpr Rgb kRejectedBrushColour = {142, 35, 35};  // dark red
inline constexpr Rgb kBackgroundBrushColour = {235, 199, 158};
inline constexpr Rgb kHighlightBrushColour = {225, 239, 143};
/// The band around the square with the keyboard focus, plain on the window background.
inline constexpr Rgb kFocusFrameColour = {20, 40, 150};

// The squares' text colours.
inline constexpr Rgb kPlainTextColour = {0, 0, 0};
inline constexpr Rgb kKnownTextColour = {142, 35, 35};
inline constexpr Rgb kPossibilitiesTextColour = {33, 94, 33};
inline constexpr Rgb kRejectedTextColour = {0, 255, 127};
/// The text of a marked square, and the text colour the window asks for itself.
inline constexpr Rgb kHighlightTextColour = {255, 0, 0};

}  // namespace morva
