// Case folding as DOS did it: A to Z only, so that code page 437 bytes are never changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace support {

/// The byte with a to z turned into A to Z. Without a branch, so that a loop over a text widens.
constexpr char ascii_upper(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool lower = static_cast<unsigned char>(byte - 'a') < 26;
  return static_cast<char>(byte - (lower << 5));
}

/// The first `length` bytes of `text` upper-cased into `to`, NUL-terminated.
/// REQUIRES: `to` holds length + 1 bytes.
inline void ascii_upper_copy(char* to, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) to[i] = ascii_upper(text[i]);
  to[length] = '\0';
}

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

}  // namespace support
