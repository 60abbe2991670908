#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "file/puzzle_file.h"

namespace morva::testing {

/// A puzzle made here with qqwing, and its solution.
inline constexpr const char* kQqwingPuzzle =
    "...8...93...6.7..5.1.5..4..5.7.8...44.....1......4..36..........5...1...93..6...8";
inline constexpr const char* kQqwingSolution =
    "275814693394627815618539472567183924423956187189742536746398251852471369931265748";
/// 81 empty squares, as Squares writes them.
inline const std::string kEmptySquares(81, '.');

/// A file name with blanks, an en dash and letters outside ASCII, in UTF-8.
inline constexpr const char* kAwkwardFileName =
    "my puzzle \xE2\x80\x93 S\xC3\xBC"
    "doku \xE6\x95\xB0\xE7\x8B\xAC.sudoku";

/// `text` with the character at `at` replaced by `c`.
std::string ReplaceAt(std::string text, std::size_t at, char c);

/// `size` bytes from a generator seeded with `seed`, fixed so that a failure can be replayed.
/// With `without`, that byte is drawn again wherever it comes up.
std::string RandomBytes(std::size_t size, std::uint32_t seed,
                        std::optional<char> without = std::nullopt);

/// A puzzle's 81 squares as text, '.' for an empty square.
std::string Squares(const GridDigits& digits);

/// Makes something inside a folder and returns the path to give to the code under test.
using MakeInFolder = std::function<std::filesystem::path(const std::filesystem::path& folder)>;

/// A regular file `name` holding `bytes`.
MakeInFolder FileWith(std::string name, std::string bytes);
/// An empty folder "folder.sudoku".
MakeInFolder FolderNamedLikeAPuzzle();
/// Nothing: the path of "missing.sudoku", which is not there.
MakeInFolder MissingFile();
/// Two symbolic links that name each other; the path of one of them.
MakeInFolder SymbolicLinkLoop();
/// A named pipe "pipe.sudoku" that nobody writes to.
MakeInFolder NamedPipe();

}  // namespace morva::testing
