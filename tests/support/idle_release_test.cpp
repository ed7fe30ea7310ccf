#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/terminal.h"
#include "support/key_input.h"
#include "tests/support/key_reader_module.h"

namespace {

using support_test::run_reader;
using testing_host::TestHost;

// The longest the host's release call gives away when no key comes.
constexpr std::int64_t kSlice = 750;

TEST(IdleRelease, HolvenixIniSetsHowEachTurnOfTheReaderGivesTimeAway) {
  // A local key 5 ms after the start is taken during the first turn: a sleep runs to its end,
  // a release call ends at the key, and the rest of the turn's releases give nothing away,
  // since a key waits.
  struct Case {
    std::optional<std::string> ini;  // nullopt: no HOLVENIX.INI
    std::int16_t mode, strength;
    std::int64_t waited_ms;
  };
  const Case cases[] = {
      {std::nullopt, 0, 0, 50},
      {"[Door]\nMULTITSK=0\n", 0, 0, 50},
      {"MULTITSK=0\nSTRENGTH=2\n", 0, 2, 250},           // sleep (S × 100 + 50)
      {"MULTITSK=1\n", 1, 0, 5},                         // S + 1 slices
      {"MULTITSK=1\nSTRENGTH=2\n", 1, 2, 5},
      {"MULTITSK=2\n", 2, 0, 5},                         // 2 × (S + 1) slices
      {"MULTITSK=2\nSTRENGTH=2\n", 2, 2, 5},
      {"MULTITSK=4\nSTRENGTH=2\n", 4, 2, 5},             // as 2
      {"MULTITSK=3\n", 3, 0, 5},                         // (S + 1) × 30 pauses
      {"MULTITSK=3\nSTRENGTH=2\n", 3, 2, 5},
      {"MULTITSK=5\n", 5, 0, 5},                         // sleep (S × 100 + 1), then the slice ends at the key
      {"MULTITSK=5\nSTRENGTH=2\n", 5, 2, 201},
      {"MULTITSK=6\nSTRENGTH=2\n", 6, 2, 5},             // any other: one time slice
      {"MULTITSK=-1\n", -1, 0, 5},
      {"MULTITSK=x\nSTRENGTH=y\n", 0, 0, 50},
      {"STRENGTH=1000\n", 0, 100, 10'050},               // cut to "100"
      {"STRENGTH=999\n", 0, 327, 32'750},                // clamped: no 16-bit overflow
      {"STRENGTH=-5\n", 0, 0, 50},                       // clamped: no negative delay
      {"MULTITSK=3\nSTRENGTH=999\n", 3, 327, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? *c.ini : "no file");
    TestHost t;
    if (c.ini) t.board.write("c/quilmar/HOLVENIX.INI", *c.ini);
    t.press_local(host::kScanUp, 5);
    auto run = run_reader(t);
    EXPECT_EQ(run.release_mode, c.mode);
    EXPECT_EQ(run.release_strength, c.strength);
    EXPECT_EQ(run.keys, std::vector<int>{252});
    EXPECT_EQ(t.waited_ms(), c.waited_ms);
  }
}

struct Release {
  std::int16_t mode, strength, count;
};
Release release_now;

int release_module(int, char**) {
  support::DoorKeys keys{};
  keys.release_mode = release_now.mode;
  keys.release_strength = release_now.strength;
  support::idle_release(keys, release_now.count);
  return 0;
}

TEST(IdleRelease, TheCountMultipliesIn16BitsAndNothingHappensBelowOne) {
  // No key comes: each release call gives a whole slice away, and a sleep is followed by one.
  struct Case {
    Release release;
    std::int64_t waited_ms;
  };
  const Case cases[] = {
      {{0, 0, 3}, 150 + kSlice},
      {{0, 0, 0}, 0},
      {{0, 0, -1}, 0},
      {{0, 327, 2}, 0},     // 65500 ms wraps to a negative delay
      {{1, 1, 3}, 6 * kSlice},
      {{2, 0, 3}, 6 * kSlice},
      {{4, 2, 1}, 6 * kSlice},
      {{3, 0, 2}, 60 * kSlice},
      {{3, 327, 4}, 0},     // 39360 pauses wrap to a negative count
      {{3, 327, 1}, 80 * kSlice},  // 9840 pauses: those after a minute give nothing away
      {{5, 1, 2}, 202 + kSlice},
      {{6, 0, 3}, 3 * kSlice},
      {{6, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.release.mode) + " strength " +
                 std::to_string(c.release.strength) + " count " + std::to_string(c.release.count));
    TestHost t;
    release_now = c.release;
    t.modules.add("RELEASE", release_module);
    ASSERT_TRUE(t.run("RELEASE"));
    EXPECT_EQ(t.waited_ms(), c.waited_ms);
  }
}

}  // namespace
