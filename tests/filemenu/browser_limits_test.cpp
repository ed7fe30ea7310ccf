// The time and idle limits reached in the browser: the warning leaves the page and its cursor
// as they were, the goodbye is the last thing sent, and the tag survives.
#include <gtest/gtest.h>

#include "runtime/session/host_texts.h"
#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

TEST(BrowserLimits, TheWarningLeavesThePageAsItWasAndTheGoodbyeComesLast) {
  struct Case {
    const char* what;
    std::optional<std::int64_t> time_left_ms;
    std::int64_t second_key_ms;  // a Down after the warning
    std::string_view warning, goodbye, reason;
  };
  using namespace runtime;
  const HostTexts& german = kGermanHostTexts;  // the test board's language
  const Case cases[] = {
      {"time", 120'000, 90'000, german.time_warning, german.time_up, kEndTimeLimit},
      {"idle", {}, 250'000, german.idle_warning, german.idle_end, kEndIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserBoard b;
    b.write_numbered_listing("eeeee");
    b.t.time_left_ms = c.time_left_ms;
    b.t.type(" ");                          // tag entry 1, the cursor goes to entry 2
    b.t.type("\\e[B", c.second_key_ms);     // and on to entry 3 after the warning
    b.t.run("QUILMAR", {"1"});

    const std::string& out = b.t.output();
    std::size_t goodbye = out.rfind(c.goodbye);
    ASSERT_NE(goodbye, std::string::npos);
    EXPECT_EQ(goodbye + c.goodbye.size(), out.size());  // nothing drawn after it
    std::size_t warning = out.find(c.warning);
    ASSERT_NE(warning, std::string::npos);
    EXPECT_NE(out.find("\x1b[5;2H", warning), std::string::npos);  // the Down after it drew the cursor
    EXPECT_EQ(b.screen().row_cp437(24), c.goodbye);
    EXPECT_EQ(b.screen().scrolled_lines(), 0);
    EXPECT_EQ(b.shown_line(3), 1);
    EXPECT_EQ(b.cursor_line(), 3);
    EXPECT_TRUE(cells_are(b.screen(), 1, 3, "\xfe", colour(18)));
    EXPECT_NE(b.t.log().find("Session end: " + std::string(c.reason) + "\n"), std::string::npos);
    runtime::UserStore users(b.t.board.path("users"));
    EXPECT_EQ(users.load_tags(b.t.user_name).size(), 1u);
  }
}

}  // namespace
}  // namespace browser_test
