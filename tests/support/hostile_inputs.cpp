/*
 * Produces awkward inputs for tests, either as strings or as file-system objects. The object
 * makers return a callable and touch no disk themselves; the work happens when a test passes a
 * folder to that callable, which hands back the path to try.
 */
#include "support/hostile_inputs.h"

#include <sys/stat.h>

#include <random>
#include <utility>

#include "support/scratch_folder.h"

namespace morva::testing {

namespace fs = std::filesystem;

std::string ReplaceAt(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

std::string RandomBytes(std::size_t size, std::uint32_t seed, std::optional<char> without) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    // Takes the low byte of each draw; mt19937's sequence is fixed by the standard, so a seed
    // gives the same bytes everywhere.
    do {
      b = static_cast<char>(random() & 0xffu);
    } while (without && b == *without);
  }
  return bytes;
}

std::string Squares(const GridDigits& digits) {
  std::string text;
  for (int d : digits) text += d == 0 ? '.' : static_cast<char>('0' + d);
  return text;
}

MakeInFolder FileWith(std::string name, std::string bytes) {
  return [name = std::move(name), bytes = std::move(bytes)](const fs::path& folder) {
    WriteFile(folder / name, bytes);
    return folder / name;
  };
}

MakeInFolder FolderNamedLikeAPuzzle() {
  return [](const fs::path& folder) {
    fs::create_directory(folder / "folder.sudoku");
    return folder / "folder.sudoku";
  };
}

MakeInFolder MissingFile() {
  return [](const fs::path& folder) { return folder / "missing.sudoku"; };
}

MakeInFolder SymbolicLinkLoop() {
  return [](const fs::path& folder) {
    // A link may be made before its target exists, so this one dangles until the next line closes
    // the loop.
    fs::create_symlink(folder / "b.sudoku", folder / "a.sudoku");
    fs::create_symlink(folder / "a.sudoku", folder / "b.sudoku");
    return folder / "a.sudoku";
  };
}

// Opening a pipe for reading normally blocks until a writer appears.
MakeInFolder NamedPipe() {
  return [](const fs::path& folder) {
    ::mkfifo((folder / "pipe.sudoku").c_str(), 0644);
    return folder / "pipe.sudoku";
  };
}

}  // namespace morva::testing
