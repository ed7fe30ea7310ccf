/*
 * Checks who gets the local cursor keys, as chosen by the number in HOLVENIX.CRS and switched by
 * Alt-K. Each test prepares the file and timed key presses on a new host, then lets run_reader
 * fetch a single key. That key tells the outcome: 252 means the Up reached the reader, 27 means it
 * did not and the later Esc came first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal.h"
#include "tests/support/key_reader_module.h"

namespace {

using support_test::run_reader;
using testing_host::TestHost;
using Keys = std::vector<int>;

constexpr char kCrs[] = "c/quilmar/HOLVENIX.CRS";

// Local Up then local Esc: mode 1 hands the Up to the reader, mode 2 leaves it to the host.
constexpr std::int64_t kUpAt = 100, kEscAt = 200;
void press_up_then_esc(TestHost& t) {
  t.press_local(host::kScanUp, kUpAt);
  // Esc arrives in both modes, so the reader gets its one key even when the Up never reaches it.
  t.press_local(0x001B, kEscAt);
}

TEST(CursorKeyMode, TheStoredNumberPicksTheMode) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: no HOLVENIX.CRS
    int mode;
  };
  // Only a value of 2 selects mode 2; a missing, empty or unreadable number and any other value
  // give 1. Leading zeros count up to four characters: "0002" is still 2, "00002" is not.
  const Case cases[] = {
      {std::nullopt, 1}, {"1\n", 1}, {"2\n", 2}, {"2", 2},   {"02", 2}, {" 2", 2},
      {"0002", 2},       {"20", 1},  {"", 1},    {"x2", 1},  {"0\n", 1}, {"00002", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? "\"" + *c.stored + "\"" : "no file");
    TestHost t;
    if (c.stored) t.board.write(kCrs, *c.stored);
    press_up_then_esc(t);
    auto run = run_reader(t);
    EXPECT_EQ(run.start_mode, c.mode);
    EXPECT_EQ(run.keys, Keys{c.mode == 1 ? 252 : 27});
    // Reading the mode must not create the file.
    EXPECT_EQ(std::filesystem::exists(t.board.path(kCrs)), c.stored.has_value());
  }
}

TEST(CursorKeyMode, InModeTwoTheLocalCursorKeysStayWithTheHostButEscReachesTheModule) {
  TestHost t;
  t.board.write(kCrs, "2\n");
  std::int64_t at = 0;
  for (std::uint16_t key : {host::kScanUp, host::kScanDown, host::kScanLeft, host::kScanRight,
                            host::kScanInsert, host::kScanDelete}) {
    // The time is raised before it is used, so the six keys come at 100 to 600 ms, all ahead of
    // the Esc at 1000.
    t.press_local(key, at += 100);
  }
  t.press_local(0x001B, 1000);
  auto run = run_reader(t);
  EXPECT_EQ(run.keys, Keys{27});
  EXPECT_EQ(run.local, std::vector<int>{1});
}

TEST(CursorKeyMode, AltKSwitchesAndStoresTheNewMode) {
  struct Case {
    const char* stored;
    int alt_k_presses;
    int end_mode;
    const char* stored_after;
  };
  const Case cases[] = {
      {"1\n", 1, 2, "2\n"},
      {"2\n", 1, 1, "1\n"},
      {"1\n", 2, 1, "1\n"},  // twice returns to the first mode and leaves its number
      {"2\n", 2, 2, "2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " pressed " + std::to_string(c.alt_k_presses));
    TestHost t;
    t.board.write(kCrs, c.stored);
    // The presses come at 10 and 20 ms, before the Up at 100, so the mode is settled when the Up
    // arrives.
    for (int i = 0; i < c.alt_k_presses; ++i) t.press_local(host::kScanAltK, 10 + 10 * i);
    press_up_then_esc(t);
    auto run = run_reader(t);
    EXPECT_EQ(run.end_mode, c.end_mode);
    EXPECT_EQ(run.keys, Keys{c.end_mode == 1 ? 252 : 27});  // Alt-K itself never arrives
    EXPECT_EQ(t.board.read(kCrs), c.stored_after);
  }
}

TEST(CursorKeyMode, AltKStoresTheModeWhenNoFileWasThere) {
  TestHost t;
  t.press_local(host::kScanAltK, 10);
  press_up_then_esc(t);
  EXPECT_EQ(run_reader(t).keys, Keys{27});
  EXPECT_EQ(t.board.read(kCrs), "2\n");
}

TEST(CursorKeyMode, AltKDiscardsALocalKeyWaitingForTheReader) {
  TestHost t;
  t.press_local(host::kScanUp, 100);
  // Both keys come at the same moment, so the Up is still waiting when Alt-K is handled. If it
  // were kept, the reader would return 252 instead of the Esc.
  t.press_local(host::kScanAltK, 100);
  t.press_local(0x001B, 1000);
  EXPECT_EQ(run_reader(t).keys, Keys{27});
}

TEST(CursorKeyMode, AModeThatCannotBeStoredStillChangesForTheRun) {
  TestHost t;
  std::filesystem::create_directories(t.board.path(kCrs));  // neither read nor written as a file
  t.press_local(host::kScanAltK, 10);
  press_up_then_esc(t);
  auto run = run_reader(t);
  EXPECT_EQ(run.start_mode, 1);
  // The switch in memory does not depend on the write: the directory stays, yet the Up is already
  // withheld.
  EXPECT_EQ(run.end_mode, 2);
  EXPECT_EQ(run.keys, Keys{27});
  EXPECT_TRUE(std::filesystem::is_directory(t.board.path(kCrs)));
}

TEST(CursorKeyMode, TheFileMenuIgnoresTheStoredModeAndLeavesAltKToTheHost) {
  TestHost t;
  t.board.write(kCrs, "2\n");
  t.press_local(host::kScanAltK, 10);
  press_up_then_esc(t);
  // The menu reader records no modes, so the key and the file are the evidence. An Alt-K taken by
  // the module would have stored "1\n".
  auto run = run_reader(t, {.menu = true});
  EXPECT_EQ(run.keys, Keys{252});
  EXPECT_EQ(t.board.read(kCrs), "2\n");
}

}  // namespace
