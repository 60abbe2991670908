#pragma once

#include <string>
#include <string_view>

namespace morva {

/// A file name (or any word a user typed) as a message shows it: in single quotes, with
/// every byte that could move the cursor, recolour the terminal or pass for another character
/// escaped the way coreutils' escape style writes it: control characters as \n, \t ... or
/// three octal digits (\033), bytes that are not UTF-8 as octal, a backslash as \\ and a
/// quote as \'. So 'a\033[31mb' names a file whose name holds an escape character, and a
/// message is always one line.
std::string QuotedName(std::string_view name);

}  // namespace morva
