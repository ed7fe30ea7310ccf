/*
 * Runs small modules in a TestHost and checks the host's terminal calls from outside, by the bytes
 * sent and by the screen they paint. A module is a plain function that is added under a name and
 * then run; what it learns goes back through variables at file scope. Keys are queued before
 * run(), since the module reads them while it runs.
 */
#include <gtest/gtest.h>

#include "host/terminal.h"
#include "support/local_keys.h"
#include "tests/testhost/test_host.h"

namespace {

using testing_host::TestHost;

// The "junk" shows whether the clear also homes the cursor: without that, "Title" would start in
// column 5.
int painter(int, char**) {
  host::term_printf("junk");
  host::term_printf("\x1b[2J");
  host::term_set_color(0x1E);
  host::term_printf("Title");
  host::term_goto(10, 5);
  host::term_set_color(0x9C);
  host::term_printf("\xfe\xc4");
  host::term_goto(5, 10);
  host::term_printf("ab\ncd");
  host::term_goto(1, 24);
  host::term_set_color(0x0B);
  host::term_printf("x\x1b[31my");
  return 0;
}

TEST(Terminal, ColoursAreSentWholeAndAClearHomesTheCursor) {
  TestHost t;
  t.modules.add("PAINT", painter);
  t.run("PAINT");
  EXPECT_NE(t.output().find("\x1b[2J\x1b[H\x1b[0;1;33;44mTitle"), std::string::npos);
  // 0x9C taken apart: 0x80 is blink (5), 0x10 a blue background (44), 0x08 brightness (1) and 0x04
  // red (31).
  EXPECT_NE(t.output().find("\x1b[0;1;5;31;44m"), std::string::npos);
  const auto& s = t.screen();
  EXPECT_EQ(s.row_text(1), "Title");
  EXPECT_EQ(s.cell(1, 1).attribute, 0x1E);
  EXPECT_EQ(s.row_cp437(5), "         \xfe\xc4");
  EXPECT_EQ(s.cell(10, 5).attribute, 0x9C);
  EXPECT_EQ(s.cell(1, 24).attribute, 0x0B);
  EXPECT_EQ(s.cell(2, 24).attribute, 0x0C);  // the module's own red keeps the brightness
  EXPECT_EQ(s.row_text(11), "cd");  // a line feed goes out as CR LF, as on a DOS console
  EXPECT_EQ(s.scrolled_lines(), 0);
}

std::string typed;
// The buffer has one byte more than the 26 characters asked for, for the closing NUL.
int line_reader(int, char**) {
  char buffer[27];
  host::input_line(buffer, 26, 2);
  typed = buffer;
  return 0;
}

TEST(Terminal, LineInputEditsAndGivesUpperCase) {
  TestHost t;
  t.modules.add("READ", line_reader);
  // Two backspaces cut "doom" to "do", "om" completes it again, the cursor key adds nothing, and
  // "z" comes before Enter.
  t.type("doom\\x08\\x08om\\e[Az\\r", 500, 100);
  t.run("READ");
  EXPECT_EQ(typed, "DOOMZ");
}

struct Mailbox {
  support::LocalKeyMailbox box{};
  std::vector<int> keys;
};
Mailbox mailbox;

// Collects three keys or gives up after 40 rounds. Keys from the mailbox go in as they are, and
// those from key_poll() are negated when they come from the remote side, so one list shows the
// order and the origin.
int local_keys(int, char**) {
  host::hook_install(host::kHookLocalKey, support::menu_key_hook, &mailbox.box);
  for (int i = 0; i < 40 && mailbox.keys.size() < 3; ++i) {
    host::sleep_ms(100);
    if (mailbox.box.local_key_pending) {
      mailbox.keys.push_back(mailbox.box.local_key);
      // Without this the same key would be counted again in the next round.
      mailbox.box.local_key_pending = false;
    }
    if (int k = host::key_poll()) mailbox.keys.push_back(host::key_from_remote() ? -k : k);
  }
  return 0;
}

TEST(Terminal, LocalCursorKeysReachTheHookAsScanCodes) {
  // The mailbox outlives a test run, so keys from an earlier run have to go first.
  mailbox = {};
  TestHost t;
  t.modules.add("KEYS", local_keys);
  t.press_local(host::kScanUp, 500);
  t.press_local(host::kScanAltK, 800);  // declined: the host keeps it
  t.press_local('q', 1100);
  t.type("r", 1500);
  t.run("KEYS");
  EXPECT_EQ(mailbox.keys, (std::vector<int>{0x4800, 'q', -'r'}));
}

}  // namespace
