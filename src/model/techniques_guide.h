#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/record.h"

namespace morva {

/// The techniques as a learner meets them in the texts, in the order they are tried: the
/// sections of the techniques guide, and what a hint names.
enum class Technique : std::uint8_t {
  kUsedDigits,
  kIslands,
  kPile,
  kChain,
  kPointing,
  kBoxLine,
  kAdvanced,  ///< the advanced stage (model/advanced_texts.h names its families)
  kTrial,
};

/// The technique whose text a record is: every log line and note of solving has one; a
/// caller's own text (a given's note) has none.
std::optional<Technique> TechniqueOf(const Record& record);

/// A technique's short name: "used-digits", "islands", "pile", "chain", "pointing",
/// "box-line", "advanced", "trial".
std::string_view TechniqueName(Technique technique);

/// The short name of the technique that wrote a record, as the hint's JSON gives it and the
/// guide's sections are known by: TechniqueName, or for the advanced stage the family's own
/// name ("x-wing", ...); "" for a caller's own text.
std::string TechniqueId(const Record& record);

/// One section of the techniques guide. Everything is plain text; a renderer escapes it.
struct GuideSection {
  Technique technique;
  std::string id;     ///< what TechniqueId gives for the technique's records: "islands"
  std::string title;  ///< "Islands"
  /// What the technique looks for and what it concludes, a paragraph each.
  std::vector<std::string> looksFor;
  /// A small worked example: the squares of a unit or two with their possible digits, one
  /// line each, to be shown in a fixed-width font.
  std::vector<std::string> grid;
  /// What the example shows: the conclusion, square by square.
  std::string worked;
  /// The texts the technique writes, exactly as they appear in the log and the histories
  /// (built by the same renderer as every text), so that a text can be matched to its
  /// section.
  std::vector<std::string> phrases;
};

/// The techniques guide, one section per technique in the order they are tried. The one
/// source of it: the window shows it and every lesson ends with it.
const std::vector<GuideSection>& TechniquesGuide();

/// The guide's title and its opening paragraph.
std::string_view GuideTitle();
std::string_view GuideIntroduction();

}  // namespace morva
