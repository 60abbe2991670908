#pragma once

#include <vector>

#include "model/techniques_guide.h"

namespace morva {

/// Appends the guide's sections for the advanced stage, in the order it tries them.
void AppendAdvancedGuideSections(std::vector<GuideSection>& guide);

}  // namespace morva
