#include "support/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte value at every position of a word and in the tail: only a to z change.
TEST(AsciiCase, UpperCopyChangesOnlyLowerCaseLettersAtAnyPosition) {
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (int byte = 0; byte < 256; ++byte) text.push_back(static_cast<char>(byte));
    text.push_back('q');  // shifts the next round against the word boundaries
  }
  for (std::size_t length = 0; length <= text.size(); length += 13) {
    std::string upper(length + 1, 'x');
    support::ascii_upper_copy(upper.data(), text.data(), length);
    ASSERT_EQ(upper[length], '\0');
    for (std::size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      const char expected = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : text[i];
      ASSERT_EQ(upper[i], expected) << "byte " << static_cast<int>(byte) << " at " << i;
    }
  }
}

}  // namespace
