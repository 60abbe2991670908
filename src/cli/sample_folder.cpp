/*
 * Works out where the sample puzzles lie from the running program's own path, and puts that folder
 * into texts that hold a placeholder for it.
 */
#include "cli/sample_folder.h"

#include <filesystem>
#include <system_error>

#ifndef MORVA_PACKAGE_SAMPLE_DIR
// Applies unless the build defines its own path.
#define MORVA_PACKAGE_SAMPLE_DIR "/usr/share/morva/samples"
#endif

namespace morva::cli {

std::string SampleFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two steps up from the program: /opt/bin/morva-cli leads to /opt/share/morva/samples.
    const fs::path folder = program.parent_path().parent_path() / "share" / "morva" / "samples";
    if (fs::is_directory(folder, error)) return folder.lexically_normal().string();
  }
  return MORVA_PACKAGE_SAMPLE_DIR;
}

std::string WithSampleFolder(std::string_view text) {
  constexpr std::string_view kToken = "{samples}";
  std::string result;
  std::size_t at = 0;
  // The search goes on after the token in the source text, so inserted folder names are not
  // scanned again.
  for (std::size_t found; (found = text.find(kToken, at)) != std::string_view::npos;
       at = found + kToken.size()) {
    result.append(text.substr(at, found - at)).append(SampleFolder());
  }
  return result.append(text.substr(at));
}

}  // namespace morva::cli
