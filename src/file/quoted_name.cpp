/*
 * Builds the quoted word in one pass from left to right. ASCII bytes are escaped or copied by the
 * switch, while for bytes from 0x80 up Utf8Length decides whether a whole character is copied or a
 * single byte goes to AppendOctal. An empty name gives just the two quotes.
 */
#include "file/quoted_name.h"

#include <cstddef>

namespace morva {

namespace {

// The length of the well-formed UTF-8 character that starts at `at` (2 to 4), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // These bounds apply to the second byte only; later bytes need 0x80 to 0xBF. E0 9F BF fails
  // because 9F is below A0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a cut-off character.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// Three digits every time, so a digit that follows in the name cannot join the escape: 0x1B gives
// 0, 3, 3.
void AppendOctal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string QuotedName(std::string_view name) {
  std::string out = "'";
  std::size_t i = 0;
  while (i < name.size()) {
    // Plain char may be signed, and then no byte would compare as 0x80 or more.
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) {
      const std::size_t length = Utf8Length(name, i);
      // A C1 control (U+0080..U+009F) moves a terminal as much as an ASCII one.
      const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0;
      // Only one byte is consumed here. For C2 9B the next round meets 9B as a stray continuation
      // byte and escapes it too, giving \302\233.
      if (length == 0 || c1) {
        AppendOctal(out, byte);
        ++i;
      } else {
        out.append(name.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (byte) {
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          AppendOctal(out, byte);
        } else {
          out += static_cast<char>(byte);
        }
    }
    ++i;
  }
  out += '\'';
  return out;
}

}  // namespace morva
