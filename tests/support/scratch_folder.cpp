#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace morva::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view tag)
    : m_path(fs::temp_directory_path() /
             ("morva-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  fs::remove_all(m_path);
  fs::create_directories(m_path);
  fs::permissions(m_path, fs::perms::all);
}

ScratchFolder::~ScratchFolder() {
  // Folders made unwritable or unreadable by a test must be opened up again to be removed.
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(
           m_path, fs::directory_options::skip_permission_denied, ec)) {
    if (e.is_directory(ec) && !e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::all, ec);
  }
  fs::permissions(m_path, fs::perms::all, ec);
  fs::remove_all(m_path, ec);
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace morva::testing
