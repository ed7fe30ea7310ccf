// Case folding as DOS did it: A to Z only, so that code page 437 bytes are never changed.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace runtime {

/// The byte with a to z turned into A to Z.
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// The text with a to z turned into A to Z.
inline std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return ascii_upper(c); });
  return upper;
}

/// Whether two texts are equal when a to z count as A to Z.
inline bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

}  // namespace runtime
