// How a session ends: the reason in the log, and for the time and idle limits a warning a
// minute ahead and a message before the line drops, the record and tags kept.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/data.h"
#include "host/terminal.h"
#include "runtime/session/host_texts.h"
#include "support/key_input.h"
#include "support/multitasker.h"
#include "tests/testhost/test_host.h"

namespace {

using testing_host::TestHost;

// Selects which of three waiting routines the module sits in, so the same limits are tried against
// each of them.
enum class Prompt { kHost, kMenuReader, kSearchReader };
// Set once a wait or an inner module has returned. If it stays false, the session ended inside
// that call and the code after it did not run.
bool went_on = false;
Prompt prompt = Prompt::kHost;

// Both support readers need their key structure prepared first, by detect_multitasker or
// door_startup, before a key is read with it.
void wait_at_prompt() {
  if (prompt == Prompt::kHost) {
    host::key_wait_for("\r");
  } else if (prompt == Prompt::kMenuReader) {
    support::MenuKeys keys{};
    support::detect_multitasker(keys);
    support::menu_read_key(keys);
  } else {
    support::DoorKeys keys{};
    support::door_startup(keys);
    support::read_key(keys);
  }
}

// Changes the record and the tags, leaves the cursor at column 11 of row 12, and waits.
int tag_and_wait(int, char**) {
  // Area 9 and the one tag are looked up on disk after the session has ended.
  host::user_set16(host::user, host::kUserCurrentArea, 9);
  host::TaggedFile file{};
  std::snprintf(file.name, sizeof file.name, "KEEP.ZIP");
  host::set_tagged_area(file, 1);
  host::tag_list_add(file);
  // The x lands in column 10 and moves the cursor on to 11; a warning shown later must leave both
  // as they are.
  host::term_goto(10, 12);
  host::term_printf("x");
  wait_at_prompt();
  went_on = true;
  return 0;
}

int run_inner(int, char**) {
  host::run_menu_function(host::kMenuRunModule, "INNER");
  went_on = true;  // the session ended inside: no module goes on
  return 0;
}

int quit_at_once(int, char**) { return 0; }

// The text must hold at least one character other than a space: with none, first is npos and
// substr throws.
std::string trimmed(std::string_view text) {
  auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// An empty time_left_ms sets no time limit, which leaves the idle limit to end the session.
// ends_at_ms is the waiting time after which the line should be gone.
struct LimitCase {
  const char* what;
  Prompt prompt;
  std::optional<std::int64_t> time_left_ms;
  std::int64_t ends_at_ms;
  std::string_view warning, goodbye, reason;
};

TEST(SessionEnd, TimeAndIdleLimitsWarnAMinuteAheadSayGoodbyeAndKeepRecordAndTags) {
  using namespace runtime;
  const HostTexts& german = kGermanHostTexts;  // the test board's language
  const LimitCase cases[] = {
      {"time at a host prompt", Prompt::kHost, 200'000, 200'000, german.time_warning, german.time_up, kEndTimeLimit},
      {"time in the file menu", Prompt::kMenuReader, 200'000, 200'000, german.time_warning, german.time_up, kEndTimeLimit},
      {"time in a search", Prompt::kSearchReader, 200'000, 200'000, german.time_warning, german.time_up, kEndTimeLimit},
      {"idle at a host prompt", Prompt::kHost, {}, 300'000, german.idle_warning, german.idle_end, kEndIdle},
      {"idle in the file menu", Prompt::kMenuReader, {}, 300'000, german.idle_warning, german.idle_end, kEndIdle},
      {"idle in a search", Prompt::kSearchReader, {}, 300'000, german.idle_warning, german.idle_end, kEndIdle},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost t;
    t.time_left_ms = c.time_left_ms;
    t.modules.add("WAIT", tag_and_wait);
    prompt = c.prompt;
    went_on = false;
    t.run("WAIT");
    EXPECT_FALSE(went_on);
    EXPECT_GE(t.waited_ms(), c.ends_at_ms);
    EXPECT_LT(t.waited_ms(), c.ends_at_ms + 1000);

    // The warning, once, with the cursor and its colour saved around it.
    const std::string& out = t.output();
    std::size_t warning = out.find(c.warning);
    ASSERT_NE(warning, std::string::npos);
    EXPECT_EQ(out.find(c.warning, warning + 1), std::string::npos);
    // Takes the nearest save before the warning and the nearest restore after it. The literals are
    // split because a hex escape swallows the hex digits that follow: "\x1b7" would be one escape,
    // not ESC and a 7.
    std::size_t saved = out.rfind("\x1b" "7", warning), restored = out.find("\x1b" "8", warning);
    ASSERT_NE(saved, std::string::npos);
    ASSERT_NE(restored, std::string::npos);
    runtime::VtermScreen before_goodbye;
    // The goodbye begins with the last move to row 24, column 1. Replaying just the output before
    // it on a fresh screen shows what the warning left: its text on row 1, the x on row 12 and the
    // cursor behind it.
    before_goodbye.feed(out.substr(0, out.rfind("\x1b[24;1H")));
    EXPECT_EQ(trimmed(before_goodbye.row_text(1)), trimmed(c.warning));
    EXPECT_EQ(before_goodbye.row_text(12), "         x");
    EXPECT_EQ(before_goodbye.cursor_row(), 12);
    EXPECT_EQ(before_goodbye.cursor_column(), 11);

    EXPECT_EQ(t.screen().row_cp437(24), c.goodbye);
    EXPECT_EQ(t.screen().scrolled_lines(), 0);
    EXPECT_NE(t.log().find("Session end: " + std::string(c.reason) + "\n"), std::string::npos) << t.log();

    // A new store reads from the disk, so these checks see what was saved and not what the session
    // held in memory.
    runtime::UserStore users(t.board.path("users"));
    runtime::UserRecord record;
    ASSERT_TRUE(users.load(t.user_name, record));
    EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 9);
    auto tags = users.load_tags(t.user_name);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_STREQ(tags[0].name, "KEEP.ZIP");
  }
}

TEST(SessionEnd, AKeyAfterTheIdleWarningKeepsTheCallerOn) {
  TestHost t;
  t.modules.add("WAIT", tag_and_wait);
  prompt = Prompt::kMenuReader;
  went_on = false;
  // The idle warning is due at 240 seconds and the end at 300, so a key at 250 falls between them.
  // The reader returns and the module finishes normally.
  t.type("x", 250'000);
  t.run("WAIT");
  EXPECT_TRUE(went_on);
  EXPECT_NE(t.output().find(runtime::kGermanHostTexts.idle_warning), std::string::npos);
  EXPECT_EQ(t.output().find(runtime::kGermanHostTexts.idle_end), std::string::npos);
  EXPECT_NE(t.log().find("Session end: quit\n"), std::string::npos);
}

TEST(SessionEnd, ALimitReachedInAModuleThatAnotherRanEndsBoth) {
  TestHost t;
  t.modules.add("OUTER", run_inner);
  t.modules.add("INNER", tag_and_wait);
  prompt = Prompt::kMenuReader;
  went_on = false;
  t.run("OUTER");
  EXPECT_FALSE(went_on);
  // Exactly one idle limit passes: a further wait in the outer module would make this longer.
  EXPECT_EQ(t.waited_ms(), 300'000);
}

TEST(SessionEnd, StartAndEndAreLoggedWithNodeCallerAndReason) {
  struct Case {
    const char* what;
    std::optional<std::int64_t> time_left_ms;
    std::optional<std::int64_t> drop_ms;
    const char* module;
    const char* start;
    const char* reason;
  };
  // A limit of 200'000 ms is 3 minutes 20 seconds and is logged in whole minutes, as 3. With
  // neither a limit nor a drop time, WAIT runs into the idle limit.
  const Case cases[] = {
      {"quit", {}, {}, "QUIT", "Session start", "quit"},
      {"carrier lost", {}, 2000, "WAIT", "Session start", "carrier lost"},
      {"time limit", 200'000, {}, "WAIT", "Session start, 3 minutes left", "time limit"},
      {"idle", {}, {}, "WAIT", "Session start", "idle, no key for 300 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost t;
    t.node = 2;
    t.user_name = "Jo Caller";
    t.time_left_ms = c.time_left_ms;
    if (c.drop_ms) t.drop_carrier_at(*c.drop_ms);
    t.modules.add("WAIT", tag_and_wait);
    t.modules.add("QUIT", quit_at_once);
    prompt = Prompt::kMenuReader;
    t.run(c.module);
    std::string log = t.log();
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d node 2 Jo Caller: .*\n)");
    // Walks the log line by line and keeps the newline in the piece, because the pattern has to
    // match it too.
    for (std::size_t at = 0, end; at < log.size(); at = end + 1) {
      end = log.find('\n', at);
      EXPECT_TRUE(std::regex_match(log.substr(at, end - at + 1), line)) << log.substr(at, end - at);
    }
    // The newline belongs to the search: without it "Session start" would also be found in
    // "Session start, 3 minutes left".
    EXPECT_NE(log.find(std::string(": ") + c.start + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string(": Session end: ") + c.reason + "\n"), std::string::npos) << log;
  }
}

}  // namespace
