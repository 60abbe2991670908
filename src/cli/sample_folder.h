#pragma once

#include <string>
#include <string_view>

namespace morva::cli {

/// The folder of the sample puzzles installed with morva-cli: PREFIX/share/morva/samples
/// beside the running program's PREFIX/bin, so that every install finds its own; the
/// package's folder when the program does not run from an install (as in a build folder).
std::string SampleFolder();

/// `text` with every "{samples}" replaced by SampleFolder(): the examples of the help.
std::string WithSampleFolder(std::string_view text);

}  // namespace morva::cli
