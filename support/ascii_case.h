// Case folding as DOS did it: A to Z only, so that code page 437 bytes are never changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace support {

/// The byte with a to z turned into A to Z. Without a branch, so that a loop over a text widens.
constexpr char ascii_upper(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool lower = static_cast<unsigned char>(byte - 'a') < 26;
  return static_cast<char>(byte - (lower << 5));
}

/// Eight bytes at once with a to z turned into A to Z: a byte is lower case when its low seven
/// bits reach 'a' but not past 'z' and its top bit is clear.
constexpr std::uint64_t ascii_upper_word(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t low_bits = word & (0x7f * kOnes);
  const std::uint64_t from_a = low_bits + (0x80 - 'a') * kOnes;
  const std::uint64_t past_z = low_bits + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t lower = from_a & ~past_z & ~word & (0x80 * kOnes);
  return word ^ (lower >> 2);
}

/// The first `length` bytes of `text` upper-cased into `to`, NUL-terminated.
/// REQUIRES: `to` holds length + 1 bytes.
inline void ascii_upper_copy(char* to, const char* text, std::size_t length) {
  // Sixteen bytes at once where the compiler has vector code, then eight, then one.
  using Block = unsigned char __attribute__((vector_size(16)));
  std::size_t i = 0;
  for (; i + sizeof(Block) <= length; i += sizeof(Block)) {
    Block bytes;
    std::memcpy(&bytes, text + i, sizeof bytes);
    const Block lower = (bytes - static_cast<unsigned char>('a')) < static_cast<unsigned char>(26);
    bytes -= lower & static_cast<unsigned char>(0x20);
    std::memcpy(to + i, &bytes, sizeof bytes);
  }
  for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    word = ascii_upper_word(word);
    std::memcpy(to + i, &word, sizeof word);
  }
  for (; i < length; ++i) to[i] = ascii_upper(text[i]);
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
