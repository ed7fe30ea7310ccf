/*
 * Feeds the same bytes to the early-wrapping screen and to plain libvterm and compares how many
 * lines each has scrolled.
 */
#include "tests/filemenu/early_wrap_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace browser_test {
namespace {

TEST(EarlyWrapScreen, ScrollsWhereALateWrappingTerminalDoesNot) {
  struct Case {
    const char* what;
    std::string bytes;
    int early_scrolls, late_scrolls;
  };
  const std::string row23 = "\x1b[23;1H", row24 = "\x1b[24;1H";
  // With row 23 filled to column 80, the early screen is already on row 24 when the line end
  // comes, so it scrolls; the late one is still on row 23 and only moves down.
  const Case cases[] = {
      {"column 80 written on row 24", row24 + std::string(80, 'x'), 1, 0},
      {"a line end after column 80 of row 23", row23 + std::string(80, 'x') + "\n", 1, 0},
      {"a line end after column 79 of row 23", row23 + std::string(79, 'x') + "\n", 0, 0},
      {"a character after column 80 of row 24", row24 + std::string(81, 'x'), 1, 1},
      {"a cursor move ends nothing early", row24 + std::string(79, 'x') + "\x1b[1;1Hy", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EarlyWrapScreen early;
    runtime::VtermScreen late;
    early.feed(c.bytes);
    late.feed(c.bytes);
    EXPECT_EQ(early.screen().scrolled_lines(), c.early_scrolls);
    EXPECT_EQ(late.scrolled_lines(), c.late_scrolls);
  }
}

}  // namespace
}  // namespace browser_test
