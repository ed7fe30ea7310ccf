/*
 * Runs the search modules' key reader and the file menu's through the same input and compares the
 * key codes, their origin and the time spent. A test schedules remote bytes, local key presses or
 * a lost carrier on a TestHost, then run_reader() calls the chosen reader until it has the wanted
 * number of keys or the module ends. The times are the test host's own milliseconds, so waits of
 * minutes can be checked exactly. Most cases loop over both readers, and expectations split only
 * where the readers differ.
 */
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

// What the caller's terminal sends, in pieces that arrive at their times; after them "z"
// arrives at 3000 ms, so that nothing a sequence left behind goes unseen.
struct Arrival {
  const char* bytes;
  std::int64_t at_ms;
};
// `keys` includes the closing 'z', so a case whose sequence is dropped whole expects {'z'} alone.
struct SequenceCase {
  const char* what;
  std::vector<Arrival> arrivals;
  Keys keys;
};

// The doubled backslash hands type() the two characters \e, which reach the reader as ESC (27).
// Codes used here are 249 PgUp, 250 PgDn, 251 F1, 252 Up, 253 Down, 254 Right, 255 Left, 3 Home
// and 6 End. Pieces of a split sequence come at most 60 ms apart, so they arrive before the reader
// gives up on the ESC.
const SequenceCase kSequenceCases[] = {
    {"Up", {{"\\e[A", 500}}, {252, 'z'}},
    {"Down", {{"\\e[B", 500}}, {253, 'z'}},
    {"Right", {{"\\e[C", 500}}, {254, 'z'}},
    {"Left", {{"\\e[D", 500}}, {255, 'z'}},
    {"Home", {{"\\e[H", 500}}, {3, 'z'}},
    {"End", {{"\\e[K", 500}}, {6, 'z'}},
    {"application-mode Up", {{"\\eOA", 500}}, {252, 'z'}},
    {"application-mode Left", {{"\\eOD", 500}}, {255, 'z'}},
    {"application-mode Home", {{"\\eOH", 500}}, {3, 'z'}},
    {"a byte 0xFC is Up", {{"\\xfc", 500}}, {252, 'z'}},
    {"split after ESC", {{"\\e", 500}, {"[B", 530}}, {253, 'z'}},
    {"split in three", {{"\\e", 500}, {"[", 520}, {"C", 540}}, {254, 'z'}},
    {"split application mode", {{"\\eO", 500}, {"D", 560}}, {255, 'z'}},
    {"F5 is dropped whole", {{"\\e[15~", 500}}, {'z'}},
    {"F5 split is dropped whole", {{"\\e[1", 500}, {"5~", 530}}, {'z'}},
    {"F5 and a 5 typed after it", {{"\\e[15~5", 500}}, {'5', 'z'}},
    {"F2 is dropped", {{"\\eOQ", 500}}, {'z'}},
    {"Ctrl-Up is dropped", {{"\\e[1;5A", 500}}, {'z'}},
    {"xterm's Home", {{"\\e[1~", 500}}, {3, 'z'}},
    {"VT220 Home", {{"\\e[7~", 500}}, {3, 'z'}},
    {"xterm's End", {{"\\e[F", 500}}, {6, 'z'}},
    {"application-mode End", {{"\\eOF", 500}}, {6, 'z'}},
    {"PuTTY's End", {{"\\e[4~", 500}}, {6, 'z'}},
    {"VT220 End", {{"\\e[8~", 500}}, {6, 'z'}},
    {"PgUp", {{"\\e[5~", 500}}, {249, 'z'}},
    {"PgDn", {{"\\e[6~", 500}}, {250, 'z'}},
    {"SyncTERM's PgUp", {{"\\e[V", 500}}, {249, 'z'}},
    {"SyncTERM's PgDn", {{"\\e[U", 500}}, {250, 'z'}},
    {"F1", {{"\\eOP", 500}}, {251, 'z'}},
    {"PuTTY's F1", {{"\\e[11~", 500}}, {251, 'z'}},
    {"a sequence longer than any kept is dropped", {{"\\e[11111111111111111111~", 500}}, {'z'}},
    {"a lone ESC", {{"\\e", 500}}, {27, 'z'}},
    {"ESC and a letter typed after it", {{"\\ex", 500}}, {27, 'x', 'z'}},
    {"two ESCs and Up", {{"\\e\\e[A", 500}}, {27, 252, 'z'}},
    {"a byte that cannot go on a sequence is the next key", {{"\\e[\\r", 500}}, {27, '\r', 'z'}},
    {"keys typed ahead", {{"\\e[A\\e[Bx1\\eOC", 500}}, {252, 253, 'x', '1', 254, 'z'}},
};

TEST(ReadKey, RemoteEscapeSequencesAreOneKeyInBothReaders) {
  for (bool menu : {kSearch, kMenu}) {
    for (const SequenceCase& c : kSequenceCases) {
      SCOPED_TRACE(std::string(c.what) + (menu ? " menu" : " search"));
      TestHost t;
      for (const Arrival& a : c.arrivals) t.type(a.bytes, a.at_ms, 0);
      t.type("z", 3000);
      // As many keys are asked for as the case expects, so a stray key pushes 'z' out of the list:
      // if F5 left its '~' behind, the one key read would be '~'. Keypad arrows are off so that
      // typed digits count as digits in the search reader too.
      auto run = run_reader(t, {.menu = menu, .keys_wanted = static_cast<int>(c.keys.size()),
                                .keypad_arrows = false});
      EXPECT_EQ(run.keys, c.keys);
      EXPECT_EQ(run.local, std::vector<int>(c.keys.size(), 0));
    }
  }
}

TEST(ReadKey, OnlyAnIncompleteSequenceIsWaitedForAndOnlyBriefly) {
  struct Case {
    const char* typed;
    int key;
    std::int64_t min_ms, max_ms;
  };
  // The bounds are on the total time waited. The bytes come at 500 ms, so exactly 500 means that
  // the reader answered at once, and 550 to 600 means that it held an unfinished sequence for 50
  // to 100 ms.
  const Case cases[] = {
      {"\\e[A", 252, 500, 500},  // complete: no wait
      {"\\ex", 27, 500, 500},    // the byte after ESC shows it stands alone
      {"\\e", 27, 550, 600},     // alone: a short wait, then Escape
      {"\\e[", 27, 550, 600},    // never completed
  };
  for (bool menu : {kSearch, kMenu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (menu ? " menu" : " search"));
      TestHost t;
      t.type(c.typed, 500, 0);
      auto run = run_reader(t, {.menu = menu});
      EXPECT_EQ(run.keys, Keys{c.key});
      EXPECT_GE(t.waited_ms(), c.min_ms);
      EXPECT_LE(t.waited_ms(), c.max_ms);
    }
  }
}

TEST(ReadKey, AnEscapeAndBracketWithoutTheirFinalByteGiveEscapeAndTheFinalByteComesAlone) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    TestHost t;
    // The 'A' comes 4.5 seconds later, long after the reader has given up on the sequence. ESC and
    // '[' together yield a single 27; the bracket is never reported as a key.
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
    // With keypad arrows on, the search reader would give 253 for the '2'.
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
  // 8, 2, 4, 6 and A, B, D, C both stand for Up, Down, Left, Right, hence 252, 253, 255, 254
  // twice. Switching keypad arrows off frees the digits only; the search reader still turns the
  // capitals into cursor keys. Small letters pass through unchanged in all three cases.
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
  // The translated 'A' carries 0, the mark of a remote key, although it was pressed locally; the
  // 'x' keeps its 1.
  EXPECT_EQ(run.local, (std::vector<int>{0, 1}));
}

TEST(ReadKey, LocalKeysTakenByTheHookGiveTheirKeyCodes) {
  const std::uint16_t pressed[] = {host::kScanUp,     host::kScanDown,   host::kScanLeft,
                                   host::kScanRight,  host::kScanInsert, host::kScanDelete,
                                   0x0009,            0x001B,            host::kScanEnd,
                                   0x0008,            host::kScanHome,   host::kScanPageUp,
                                   host::kScanPageDown, host::kScanF1};
  struct Case {
    bool menu;
    Keys keys;
  };
  // The menu expects a code for all 14 presses. The search case skips End and stops after its
  // ninth key, Backspace (8), so Home and the presses after it are not checked there.
  const Case cases[] = {
      // End is left to the host by the search modules' hook.
      {kSearch, {252, 253, 255, 254, 22, 127, 9, 27, 8}},
      {kMenu, {252, 253, 255, 254, 22, 127, 9, 27, 6, 8, 3, 249, 250, 251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu ? "menu" : "search");
    TestHost t;
    std::int64_t at = 100;
    // The first press comes at 200 ms and the others 100 ms apart. The gap lets the reader collect
    // each key before the next one, which would otherwise replace it.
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
    // Both presses fall at 100 ms, so only Down (253) is left to collect. If both were kept, the
    // two keys would be 252 and 253, and the Escape at 1000 ms would not be reached.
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
    // One plain character and one scan code, and both are marked local.
    EXPECT_EQ(run.keys, (Keys{'x', 252}));
    EXPECT_EQ(run.local, (std::vector<int>{1, 1}));
  }
}

TEST(ReadKey, The300thSecondWithoutAKeyEndsTheModuleAnd299DoNot) {
  for (bool menu : {kSearch, kMenu}) {
    SCOPED_TRACE(menu ? "menu" : "search");
    {
      TestHost t;
      // Half a second before the limit, so the key falls within the last second and must still be
      // returned.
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
    // 200 seconds up to the 'x' plus a full 300 for the second call. A limit counted from the
    // module's start would end it at 300'000.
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
    // The module ends at the moment of the drop, not when the 300 seconds run out.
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
    // The key is there from the start, so any time waited is what the reader gave away before its
    // first poll: 50 ms for the search reader, nothing for the menu's.
    EXPECT_EQ(t.waited_ms(), menu ? 0 : 50);
  }
}

}  // namespace
