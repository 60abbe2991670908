#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/record.h"

namespace morva {

/// The families of the advanced stage, in the order the stage tries them; also indices into
/// the counts a rating keeps of them.
enum class AdvancedFamily : int {
  kXWing = 0,
  kSwordfish,
  kJellyfish,
  kFinnedFish,
  kXYWing,
  kXYZWing,
  kWWing,
  kSimpleColouring,
  kUniqueRectangle,
  kXChain,
  kXYChain,
  kAlternatingChain,
};
inline constexpr int kAdvancedFamilyCount = 12;

/// The family of an advanced record; -1 for every other record.
int AdvancedFamilyOf(const Record& record);
/// "x-wing", "swordfish", ... "aic": the names the command line takes and prints.
std::string_view AdvancedFamilyName(int family);
/// The family a name of AdvancedFamilyName stands for (exact, lower case); -1 for none.
int ParseAdvancedFamily(std::string_view name);

/// True for the record kinds of the advanced stage.
bool IsAdvancedKind(RecordKind kind);

/// Appends the sentence of an advanced record (no cell suffix).
void AppendAdvancedSentence(std::string& text, const Record& record);

/// The cells an advanced record names, in the order its text names them, and its digits as
/// a word (bit d for digit d): what `--json --records` gives of it.
std::vector<int> AdvancedCells(const Record& record);
unsigned AdvancedDigits(const Record& record);

}  // namespace morva
