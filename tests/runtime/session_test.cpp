/*
 * Runs small modules in a scripted test host to check a session's life: nested modules and what is
 * tidied up after them, waits that end by a key, a lost line or a timeout, the tag list, access
 * rules and the starting area. Many of the modules report through one shared object, which their
 * tests reset before the run and read after it. Time is scripted, so waits of minutes can be
 * compared in milliseconds.
 */
#include <gtest/gtest.h>

#include <optional>

#include "host/data.h"
#include "host/files.h"
#include "host/system.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

using testing_host::TestHost;

// The counters are reused beyond hooks: outer_hook_keys also counts accepted tags in tagger and
// holds a weighted sum in access_probe.
struct Seen {
  int outer_hook_keys = 0;
  int inner_hook_keys = 0;
  bool outer_went_on = false;
  int area_after_inner = 0;
};
Seen seen;

int count_outer(void*, std::uint16_t) { return ++seen.outer_hook_keys, 1; }
int count_inner(void*, std::uint16_t) { return ++seen.inner_hook_keys, 1; }

// dig(5) nests six calls, down to depth 0, where leave_module ends the module from the innermost
// one. Being noreturn, dig lets inner_module do without a return statement. The depth must not be
// negative, or the recursion would not reach 0.
[[noreturn]] void dig(int depth) {
  if (depth == 0) host::leave_module();
  dig(depth - 1);
}

int inner_module(int, char**) {
  host::hook_install(host::kHookLocalKey, count_inner, nullptr);
  // Left open on purpose of the test: the text must be on disk although the module does not close
  // the file.
  host::HostFile* file = host::file_open("C:\\LEFT.TXT", "wt");
  host::file_puts("left open\n", file);
  host::user_set16(host::user, host::kUserCurrentArea, 7);
  dig(5);
}

int outer_module(int, char**) {
  host::hook_install(host::kHookLocalKey, count_outer, nullptr);
  host::hook_install(host::kHookLocalKey, count_outer, nullptr);
  host::run_menu_function(host::kMenuRunModule, "inner");
  seen.area_after_inner = host::user_get16(host::user, host::kUserCurrentArea);
  // A module that does not exist must leave its caller running, so the sleep and the flag below
  // are still reached.
  host::run_menu_function(host::kMenuRunModule, "NO_SUCH");
  host::sleep_ms(5000);  // the local key comes meanwhile
  seen.outer_went_on = true;
  return 0;
}

TEST(Session, LeaveModuleFromDeepInsideReturnsToTheModuleThatRanIt) {
  seen = {};
  TestHost t;
  t.modules.add("OUTER", outer_module);
  t.modules.add("INNER", inner_module);
  // At 1000 ms the inner module has ended and the outer one sleeps, so just the outer hook can see
  // this key.
  t.press_local(host::kScanUp, 1000);
  ASSERT_TRUE(t.run("outer"));
  EXPECT_TRUE(seen.outer_went_on);
  EXPECT_EQ(seen.area_after_inner, 7);  // the user record flows back to the caller
  EXPECT_EQ(t.board.read("c/LEFT.TXT"), "left open\n");  // closed when the module ended
  EXPECT_EQ(seen.inner_hook_keys, 0);  // its hook went with it
  EXPECT_EQ(seen.outer_hook_keys, 1);  // installed twice, called once
  EXPECT_NE(t.log().find("Module NO_SUCH not found"), std::string::npos);
}

int wait_for_enter(int, char**) {
  host::user_set16(host::user, host::kUserCurrentArea, 9);
  host::key_wait_for("\r");
  seen.outer_went_on = true;
  return 0;
}

TEST(Session, CarrierLossWhileTheHostWaitsEndsTheSessionAndKeepsTheRecord) {
  seen = {};
  TestHost t;
  t.modules.add("WAIT", wait_for_enter);
  // The x is not the Enter waited for, so the wait goes on until the line drops at 2000 ms.
  t.type("x");
  t.drop_carrier_at(2000);
  t.run("WAIT");
  EXPECT_FALSE(seen.outer_went_on);
  EXPECT_EQ(t.waited_ms(), 2000);
  runtime::UserStore users(t.board.path("users"));
  runtime::UserRecord record;
  ASSERT_TRUE(users.load(t.user_name, record));
  EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 9);
}

TEST(Session, ThreeHundredSecondsWithoutAKeyEndTheWaitAtOnce) {
  seen = {};
  TestHost t;
  t.modules.add("WAIT", wait_for_enter);
  t.run("WAIT");
  EXPECT_FALSE(seen.outer_went_on);
  EXPECT_GE(t.waited_ms(), 300'000);
  EXPECT_LT(t.waited_ms(), 302'000);
  EXPECT_NE(t.log().find("Session end: idle"), std::string::npos);
}

int release_once(int, char**) {
  host::Registers registers{0, 0, 0, 0};
  host::interrupt_call(0x28, registers);
  return 0;
}

TEST(Session, AReleaseCallWaitsThreeQuartersOfASecondAtMostAndEndsAtAnyInput) {
  struct Case {
    const char* what;
    std::optional<std::int64_t> remote_key_ms, local_key_ms, drop_ms;
    std::int64_t waited_ms;
  };
  // An empty time means the event does not come. With an event at 0 the call returns without
  // waiting, at 100 it is cut short, and with none it lasts the full 750 ms.
  const Case cases[] = {
      {"nothing comes", {}, {}, {}, 750},
      {"the caller types", 100, {}, {}, 100},
      {"a key on the local keyboard", {}, 100, {}, 100},
      {"the line drops", {}, {}, 100, 100},
      {"a key already waits", 0, {}, {}, 0},
      {"the line has dropped", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost t;
    t.modules.add("RELEASE", release_once);
    if (c.remote_key_ms) t.type("x", *c.remote_key_ms);
    if (c.local_key_ms) t.press_local('x', *c.local_key_ms);
    if (c.drop_ms) t.drop_carrier_at(*c.drop_ms);
    t.run("RELEASE");
    EXPECT_EQ(t.waited_ms(), c.waited_ms);
  }
}

int tagger(int, char**) {
  for (int i = 0; i < 300; ++i) {
    host::TaggedFile file{};
    std::snprintf(file.name, sizeof file.name, "F%d.ZIP", i);
    host::set_tagged_area(file, 1);
    // An accepted tag adds 1 and a refused one 0, so 300 tries sum to 259 and the list holds
    // F0.ZIP to F258.ZIP.
    seen.outer_hook_keys += host::tag_list_add(file);
  }
  host::TaggedFile other_case{};
  std::snprintf(other_case.name, sizeof other_case.name, "f7.zip");
  host::set_tagged_area(other_case, 1);
  seen.inner_hook_keys = host::tag_list_contains(other_case);
  return 0;
}

TEST(Session, TheTagListHoldsAtMost259AndIsKeptOnDisk) {
  seen = {};
  TestHost t;
  t.modules.add("TAGGER", tagger);
  t.run("TAGGER");
  EXPECT_EQ(seen.outer_hook_keys, 259);  // the 260th tag is refused, not lost later
  EXPECT_EQ(seen.inner_hook_keys, 1);    // names match in any case
  runtime::UserStore users(t.board.path("users"));
  EXPECT_EQ(users.load_tags(t.user_name).size(), 259u);
}

int access_probe(int, char**) {
  // Builds a rule with a two-byte level at offset 0 and four bytes of flags at offset 2, then asks
  // whether the current user meets it.
  auto may_use = [](int level, std::uint32_t flags) {
    host::FileAreaRecord area{};
    host::user_set16(area.access, 0, static_cast<std::uint16_t>(level));
    host::user_set32(area.access, 2, flags);
    return host::user_has_access(area.access);
  };
  host::user_set16(host::user, host::kUserSecurityLevel, 20);
  host::user_set32(host::user, host::kUserFlags, 0x5);
  // Powers of two keep the answers apart in one sum. With level 20 and flags 0x5, levels 0 and 20
  // pass and 21 fails; flag 0x4 is held, but 0x6 also needs 0x2, which is missing. That gives 1 +
  // 2 + 8 = 11.
  seen.outer_hook_keys = may_use(0, 0) * 1 + may_use(20, 0) * 2 + may_use(21, 0) * 4 + may_use(0, 0x4) * 8 +
                         may_use(0, 0x6) * 16;
  return 0;
}

TEST(Session, AccessNeedsTheLevelAndEveryFlag) {
  seen = {};
  TestHost t;
  t.modules.add("PROBE", access_probe);
  t.run("PROBE");
  EXPECT_EQ(seen.outer_hook_keys, 1 + 2 + 8);
}

}  // namespace

namespace {

int area_at_start = -1;
int note_area(int, char**) {
  area_at_start = host::user_get16(host::user, host::kUserCurrentArea);
  return 0;
}

TEST(Session, ACallerLeftInNoAreaStartsInAreaOne) {
  // 0 and 40 are no areas on the test board, so they are replaced by 1 and logged; a stored 1
  // stays and leaves no such line.
  for (int stored : {0, 40, 1}) {
    TestHost t;
    std::string error;
    ASSERT_TRUE(tools::set_user(t.board.dir(), {t.user_name, {}, {}, {}, stored, {}}, error)) << error;
    t.modules.add("NOTE", note_area);
    t.run("NOTE");
    EXPECT_EQ(area_at_start, 1) << stored;
    EXPECT_EQ(t.log().find("is no area: set to 1") != std::string::npos, stored != 1) << stored;
  }
}

}  // namespace
