// morva-layer-includes: checks that every source file includes only the headers of its own
// layer and of the layers below it, as the layer table says (src/CMakeLists.txt, which
// also links the layers' libraries by it). The link alone keeps only the calls in order; a
// header of a layer above, with its types and inline code, would pass it.
//
//   morva-layer-includes ROOT LAYER=USED,USED... ...
//
// ROOT holds one folder per layer. Each LAYER=... argument names a layer and the layers it
// uses directly; what those use, it may include too. Every '#include "first/..."' of every
// file in a layer's folder is checked: `first` must be the layer itself or one it uses,
// directly or not. A folder of ROOT that the table does not name, an include whose first
// folder is no layer and one that climbs out of its folder ("../") are faults as well.
// Prints one line a fault, "PATH:LINE: #include "NAME": why", and exits 1 on any fault,
// 2 for bad arguments or an unreadable file, 0 otherwise.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

using LayerTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// "flow=rating,file" into its table entry; false when it is not of that form.
bool AddLayer(std::string_view argument, LayerTable& table) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  std::vector<std::string>& uses = table[std::string(argument.substr(0, equals))];
  std::string_view rest = argument.substr(equals + 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view used = rest.substr(0, comma);
    if (used.empty()) return false;
    uses.emplace_back(used);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return true;
}

// Every layer `layer` may include: itself and all it uses, directly or through another.
std::set<std::string> Reachable(const LayerTable& table, const std::string& layer) {
  std::set<std::string> reached{layer};
  std::vector<std::string> pending{layer};
  while (!pending.empty()) {
    const auto found = table.find(pending.back());
    pending.pop_back();
    if (found == table.end()) continue;
    for (const std::string& used : found->second) {
      if (reached.insert(used).second) pending.push_back(used);
    }
  }
  return reached;
}

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The quoted name of an '#include "..."' line, or nothing for any other line.
std::string_view QuotedInclude(std::string_view line) {
  auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (line.empty() || line.front() != '#') return {};
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || line.front() != '"') return {};
  line.remove_prefix(1);
  const std::size_t close = line.find('"');
  return close == std::string_view::npos ? std::string_view() : line.substr(0, close);
}

struct Checker {
  const LayerTable& table;
  int faults = 0;

  void Fault(const fs::path& file, int line, std::string_view name, const std::string& why) {
    std::printf("%s:%d: #include \"%.*s\": %s\n", file.c_str(), line, static_cast<int>(name.size()),
                name.data(), why.c_str());
    ++faults;
  }

  // False when the file cannot be read.
  bool CheckFile(const fs::path& file, const std::string& layer,
                 const std::set<std::string>& allowed) {
    std::ifstream in(file);
    if (!in) return false;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      const std::string_view name = QuotedInclude(text);
      if (name.starts_with("../") || name.find("/../") != std::string_view::npos) {
        Fault(file, number, name, "name the layer's folder instead of climbing out of this one");
        continue;
      }
      const std::size_t slash = name.find('/');
      if (slash == std::string_view::npos) continue;  // beside the file, or generated
      const std::string_view first = name.substr(0, slash);
      if (table.find(first) == table.end()) {
        Fault(file, number, name, "'" + std::string(first) + "' is no layer of the table");
      } else if (allowed.count(std::string(first)) == 0) {
        std::set<std::string> below = allowed;
        below.erase(layer);
        const std::string may = below.empty() ? "its own headers" : Joined(below);
        Fault(file, number, name,
              "the " + layer + " layer may include only " + may + "; '" + std::string(first) +
                  "' is not below it");
      }
    }
    return !in.bad();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: morva-layer-includes ROOT LAYER=USED,USED... ...\n");
    return 2;
  }
  LayerTable table;
  for (int i = 2; i < argc; ++i) {
    if (!AddLayer(argv[i], table)) {
      std::fprintf(stderr, "morva-layer-includes: not LAYER=USED,...: %s\n", argv[i]);
      return 2;
    }
  }
  for (const auto& [layer, uses] : table) {
    for (const std::string& used : uses) {
      if (table.find(used) == table.end()) {
        std::fprintf(stderr, "morva-layer-includes: %s uses %s, which the table does not name\n",
                     layer.c_str(), used.c_str());
        return 2;
      }
    }
  }

  const fs::path root = argv[1];
  std::error_code error;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "morva-layer-includes: %s: %s\n", root.c_str(), error.message().c_str());
    return 2;
  }
  std::sort(folders.begin(), folders.end());

  Checker checker{table};
  for (const fs::path& folder : folders) {
    const std::string layer = folder.filename().string();
    if (table.find(layer) == table.end()) {
      std::printf("%s: a folder the layer table does not name\n", folder.c_str());
      ++checker.faults;
      continue;
    }
    const std::set<std::string> allowed = Reachable(table, layer);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    if (error) {
      std::fprintf(stderr, "morva-layer-includes: %s: %s\n", folder.c_str(),
                   error.message().c_str());
      return 2;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (!checker.CheckFile(file, layer, allowed)) {
        std::fprintf(stderr, "morva-layer-includes: cannot read %s\n", file.c_str());
        return 2;
      }
    }
  }
  return checker.faults == 0 ? 0 : 1;
}
