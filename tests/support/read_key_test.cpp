#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal.h"
#include "support/key_input.h"
#include "tests/support/key_reader_module.h"

namespace {

using support_test::ReaderSetup;
using support_test::run_reader;
using testing_host::TestHost;
using Keys = std::vector<int>;

constexpr bool kMenu = true, kSearch = false;

TEST(ReadKey, RemoteEscapeSequencesWaitingInFullGiveOneKeyInBothReaders) {
  struct Case {
    const char* typed;
    int key;
  };
  const Case cases[] = {
      {"\\e[A", 252}, {"\\eOA", 252}, {"\\e[B", 253}, {"\\e[C", 254}, {"\\e[D", 255},
      {"\\e[H", 3},   {"\\e[K", 6},   {"\\eOD", 255}, {"\\xfc", 252},  // a byte 0xFC is Up
  };
  for (bool menu : {kSearch, kMenu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (menu ? " menu" : " search"));
      TestHost t;
      t.type(c.typed);
      auto run = run_reader(t, {.menu = menu, .keys_wanted = 2});
      EXPECT_EQ(run.keys, Keys{c.key});  // the sequence leaves nothing behind for a second key
      EXPECT_EQ(run.local, std::vector<int>{0});
    }
  }
}

TEST(ReadKey, ALoneEscapeComesAtOnceInTheSearchesAndAfter75MsInTheFileMenu) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.type("\\e", 500);
    auto run = run_reader(t, {.menu = menu});
    EXPECT_EQ(run.keys, Keys{27});
    EXPECT_EQ(t.waited_ms(), menu ? 575 : 500);
  }
}

TEST(ReadKey, AnEscapeAndBracketWithoutTheirFinalByteGiveEscapeAndTheFinalByteComesAlone) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.type("\\e[", 500);
    t.type("A", 5000);
    auto run = run_reader(t, {.menu = menu, .keys_wanted = 2});
    // The search readers still take the capital for a cursor key.
    EXPECT_EQ(run.keys, (menu ? Keys{27, 'A'} : Keys{27, 252}));
  }
}

TEST(ReadKey, KeysTypedAheadComeOneByOne) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.type("12x", 500, 0);
    auto run = run_reader(t, {.menu = menu, .keys_wanted = 3, .keypad_arrows = false});
    EXPECT_EQ(run.keys, (Keys{'1', '2', 'x'}));
  }
}

TEST(ReadKey, DigitsAndCapitalsAreCursorKeysOnlyInTheSearchReaderAndOnlyWhileTheirModeIsOn) {
  struct Case {
    const char* name;
    ReaderSetup setup;
    Keys keys;
  };
  const Case cases[] = {
      {"search", {.menu = false, .keys_wanted = 12, .keypad_arrows = true},
       {252, 253, 255, 254, 252, 253, 255, 254, 'a', 'b', 'd', 'c'}},
      {"search without keypad arrows", {.menu = false, .keys_wanted = 12, .keypad_arrows = false},
       {'8', '2', '4', '6', 252, 253, 255, 254, 'a', 'b', 'd', 'c'}},
      {"menu", {.menu = true, .keys_wanted = 12},
       {'8', '2', '4', '6', 'A', 'B', 'D', 'C', 'a', 'b', 'd', 'c'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost t;
    t.type("8246ABDCabdc");
    EXPECT_EQ(run_reader(t, c.setup).keys, c.keys);
  }
}

TEST(ReadKey, ACapitalTypedLocallyIsACursorKeyThatCountsAsRemote) {
  TestHost t;
  t.press_local('A', 100);
  t.press_local('x', 200);
  auto run = run_reader(t, {.keys_wanted = 2});
  EXPECT_EQ(run.keys, (Keys{252, 'x'}));
  EXPECT_EQ(run.local, (std::vector<int>{0, 1}));
}

TEST(ReadKey, LocalKeysTakenByTheHookGiveTheirKeyCodes) {
  const std::uint16_t pressed[] = {host::kScanUp,     host::kScanDown,   host::kScanLeft,
                                   host::kScanRight,  host::kScanInsert, host::kScanDelete,
                                   0x0009,            0x001B,            host::kScanEnd,
                                   0x0008};
  struct Case {
    bool menu;
    Keys keys;
  };
  const Case cases[] = {
      // End is left to the host by the search modules' hook.
      {kSearch, {252, 253, 255, 254, 22, 127, 9, 27, 8}},
      {kMenu, {252, 253, 255, 254, 22, 127, 9, 27, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu ? "menu" : "search");
    TestHost t;
    std::int64_t at = 100;
    for (std::uint16_t key : pressed) t.press_local(key, at += 100);
    auto run = run_reader(t, {.menu = c.menu, .keys_wanted = static_cast<int>(c.keys.size())});
    EXPECT_EQ(run.keys, c.keys);
    EXPECT_EQ(run.local, std::vector<int>(c.keys.size(), 1));
  }
}

TEST(ReadKey, ASecondLocalKeyBeforeTheReaderCollectsTheFirstReplacesIt) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.press_local(host::kScanUp, 100);
    t.press_local(host::kScanDown, 100);
    t.press_local(0x001B, 1000);
    EXPECT_EQ(run_reader(t, {.menu = menu, .keys_wanted = 2}).keys, (Keys{253, 27}));
  }
}

TEST(ReadKey, AtTheConsoleLocalKeysAreRead) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.remote = false;
    t.press_local('x', 500);
    t.press_local(host::kScanUp, 1000);
    auto run = run_reader(t, {.menu = menu, .keys_wanted = 2});
    EXPECT_EQ(run.keys, (Keys{'x', 252}));
    EXPECT_EQ(run.local, (std::vector<int>{1, 1}));
  }
}

TEST(ReadKey, The300thSecondWithoutAKeyEndsTheModuleAnd299DoNot) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    {
      TestHost t;
      t.type("x", 299'500);
      auto run = run_reader(t, {.menu = menu});
      EXPECT_TRUE(run.returned);
      EXPECT_EQ(run.keys, Keys{'x'});
    }
    {
      TestHost t;
      auto run = run_reader(t, {.menu = menu});
      EXPECT_FALSE(run.returned);
      EXPECT_TRUE(run.keys.empty());
      EXPECT_EQ(t.waited_ms(), 300'000);
    }
  }
}

TEST(ReadKey, TheTimeLimitCountsFromTheStartOfEachCall) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.type("x", 200'000);
    auto run = run_reader(t, {.menu = menu, .keys_wanted = 2});
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(run.keys, Keys{'x'});
    EXPECT_EQ(t.waited_ms(), 500'000);
  }
}

TEST(ReadKey, ALostCarrierEndsTheModule) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.drop_carrier_at(2000);
    auto run = run_reader(t, {.menu = menu});
    EXPECT_FALSE(run.returned);
    EXPECT_TRUE(run.keys.empty());
    EXPECT_EQ(t.waited_ms(), 2000);
  }
}

TEST(ReadKey, TheFileMenuGivesTimeAwayOnlyInTurnsWithoutAKey) {
  // A key already waiting: the search reader releases before it polls, the file menu's does not.
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    t.type("x", 0);
    EXPECT_EQ(run_reader(t, {.menu = menu}).keys, Keys{'x'});
    EXPECT_EQ(t.waited_ms(), menu ? 0 : 50);
  }
}

}  // namespace
