#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace morva::testing {

namespace fs = std::filesystem;

namespace {

// The running test's name as part of a file name ('/' of a parameterised test's name
// would make a folder); "outside-a-test" before and after the tests.
std::string TestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? test->name() : "outside-a-test";
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view tag) {
  // A new name each time (mkdtemp), so that two folders of one test never meet.
  std::string pattern =
      (fs::temp_directory_path() / ("morva-" + std::string(tag) + "-" + TestName() + "-XXXXXX"))
          .string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  m_path = pattern;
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

fs::path ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  const fs::path file = m_path / name;
  WriteFile(file, bytes);
  return file;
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
