#include "runtime/session/format_text.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::string formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = runtime::format_text(format, args);
  va_end(args);
  return text;
}

std::string printed(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return std::string(text, static_cast<std::size_t>(n));
}

// The texts the host formats itself are printf's, byte for byte, and so are those it leaves
// to printf (precision, long and other conversions, a NULL string).
TEST(FormatText, WritesWhatPrintfWrites) {
#define SAME(...) EXPECT_EQ(formatted(__VA_ARGS__), printed(__VA_ARGS__)) << #__VA_ARGS__
  SAME("plain text");
  SAME("\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m Dateien gefunden", "MODEM.ZIP", 17361);
  SAME("%-20s|%20s|%s|", "a", "b", "a name longer than twenty characters");
  SAME("%2d %02d %5d %-5d| %05d %-05d|", 7, 7, -42, -42, -42, 42);
  SAME("%d %i %u %u", -2147483647 - 1, 0, 4294967295u, 12u);
  SAME("%c%c%3c%-3c|", 'a', 0xC4, 'b', 'c');
  SAME("100%% of %s", "it");
  SAME("%.3s %5.1f %ld %x %p", "abcdef", 2.25, 1234567890123L, 255, static_cast<void*>(nullptr));
  SAME("%5%|");  // printf's own way with a width on %%
  SAME("%300d", 1);
#undef SAME
  EXPECT_EQ(formatted("%c", 0), std::string(1, '\0'));
}

}  // namespace
