#pragma once

#include <string>

#include "model/record.h"

namespace morva::lesson {

/// The techniques guide (model/techniques_guide.h) as HTML: one <section id="techniques">
/// with an <h2>, the introduction, then per technique an <h3> in a section whose id is
/// GuideAnchor of its records, what it looks for, the worked grid (<pre>), the conclusion
/// and its texts (<code>, blanks kept). Plain HTML that the lesson page and the window's
/// text browser both render; every text is escaped. Without `advancedStage` the sections of
/// the advanced stage are left out: a lesson made without the stage reads as before it.
std::string GuideHtml(bool advancedStage = true);

/// "technique-islands": the id of the guide's section on the technique that wrote the
/// record; "" when the guide has none (a given's note, a technique without a section).
std::string GuideAnchor(const Record& record);

}  // namespace morva::lesson
