#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morva::testing {

/// A new empty folder of the running test's own,
/// temp_directory_path()/"morva-<tag>-<test name>-XXXXXX" (a name no other folder has), open
/// to every user (some checks run as the user nobody). It is removed with all it holds when
/// the object goes, whatever modes a test left on the folders inside. Made while a test runs
/// (a fixture member will do), it carries the test's name, so that a leftover tells whose
/// it was.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view tag);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  /// Writes `bytes` to the file `name` in the folder; returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path m_path;
};

/// Writes `bytes` to `path` as they stand, replacing what was there.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace morva::testing
