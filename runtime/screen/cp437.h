// Code page 437, the character set the modules write, and its translation to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// The Unicode character of a code page 437 byte; bytes below 0x80 stay themselves (controls stay controls).
char32_t cp437_to_unicode(std::uint8_t byte);

/// Code page 437 text as UTF-8.
std::string cp437_to_utf8(std::string_view text);

/// The code page 437 byte of a character; '?' when it has none.
std::uint8_t unicode_to_cp437(char32_t ch);

/// Turns UTF-8 into code page 437 incrementally (input may arrive byte by byte).
class Utf8ToCp437 {
 public:
  /// Feeds one byte; returns the cp437 byte when a character is complete, '?' for a malformed
  /// sequence or a character code page 437 lacks, nullopt while a character is incomplete.
  std::optional<std::uint8_t> feed(std::uint8_t byte);

 private:
  std::optional<std::uint8_t> start(std::uint8_t byte);

  char32_t partial_ = 0;
  int missing_ = 0;           // continuation bytes still due
  char32_t smallest_ = 0;     // below this the sequence was overlong
};

}  // namespace runtime
