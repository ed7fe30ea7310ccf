// Sorting a line of an area listing or a result listing into entry, continuation or other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

inline constexpr std::int16_t kLineEntry = 0;
inline constexpr std::int16_t kLineContinuation = 1;
inline constexpr std::int16_t kLineOther = 2;

/// Whether a line continues the entry above it: it begins with '+', or with a blank and has a
/// '+' in columns 1 to 6. The line ends at its NUL or after `length` characters. Inline: a
/// search asks it of every line.
inline bool continues_entry(const char* text, std::size_t length) {
  if (length == 0) return false;
  if (text[0] == '+') return true;
  if (text[0] != ' ') return false;
  for (std::size_t column = 1; column <= 6 && column < length && text[column] != '\0'; ++column) {
    if (text[column] == '+') return true;
  }
  return false;
}
/// Search modules: a line of the area in user field 896.
std::int16_t classify_listing_line(const char* line);
/// The area number of a result listing line, in its columns 19 to 23; a line ending earlier
/// counts its missing characters as NUL.
int listing_line_area(const char* line);
/// File menu: a line of the result listing; stores the line's area (columns 19 to 23) in user
/// field 896 and looks the file up there.
std::int16_t menu_classify_listing_line(const char* line);

}  // namespace support
