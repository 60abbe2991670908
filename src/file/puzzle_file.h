#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "model/grid.h"

namespace morva {

/// Only this many leading bytes of a puzzle file are ever looked at.
inline constexpr std::size_t kPuzzleReadLimit = 256;
/// The written form: one byte per square, nothing else.
inline constexpr std::size_t kPuzzleTextLength = 81;

/// '1'..'9' give a square its digit, '0' and '.' an empty square; every other byte is
/// ignored. Stops at 81 squares; squares no byte reached stay 0. Only the first 256 bytes
/// of the buffer count. `squaresRead`, when given, receives how many squares were reached.
GridDigits ParsePuzzleText(const char* bytes, std::size_t length, int* squaresRead = nullptr);

/// What reading a puzzle file found, beyond the digits.
struct PuzzleFileReport {
  int squaresRead = 0;  ///< squares the first 256 bytes reached (81 for a whole puzzle)
  std::string error;    ///< why the file could not be read, empty when it could
};

/// Reads at most the first 256 bytes of the file and parses them. A file that cannot be
/// read (missing, a folder, no permission) gives false and 81 zero digits.
bool ReadPuzzleFile(const std::filesystem::path& path, GridDigits& digits,
                    PuzzleFileReport* report = nullptr);

/// One entry per square in index order: the character the square contributes, or none,
/// written as '0'. Always 81 bytes.
std::string FormatPuzzleText(const std::array<std::optional<char>, 81>& squares);

/// Writes the 81 bytes so that the previous file survives any failure: they go to a new
/// file in the same folder, which is then renamed over the target. False, with the old file
/// untouched and no stray file left behind, when anything fails or `text` is not 81 bytes.
bool WritePuzzleFile(const std::filesystem::path& path, std::string_view text);

/// Writes any text so that what stood at the name is never harmed. A regular file is
/// replaced at once by a new file written beside it (in the folder of the file a symbolic
/// link names, made there when the link dangles), which has the old file's mode, owner and
/// group before its first byte and is renamed over it; a failure or a signal leaves the old
/// file as it was and no new file behind. A character device or FIFO is written into as the
/// shell's '>' would. A folder, any other kind of file, a file with other hard links, a link
/// another user planted in a shared sticky folder (as fs.protected_symlinks would refuse)
/// and an owner the writer cannot keep are refused. False on failure, with the reason in
/// `error` when given: the system's error or a WriteRefusal.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view text,
                        std::error_code* error = nullptr);

/// Why WriteFileReplacing refused although the system would have let it go ahead.
enum class WriteRefusal {
  kNotRegularFile = 1,  ///< a block device, a socket: nothing to write into or replace
  kHardLinked,          ///< replacing it would part it from its other names
  kUnsafeLink,          ///< another user's link in a shared sticky folder
  kOwnerNotKept,        ///< the new file could not be given the old owner and group
  kIsTheInput,          ///< the output would replace the puzzle it is made from
};
std::error_code make_error_code(WriteRefusal refusal);

/// Both names lead to one existing file (after every link).
bool IsSameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace morva
