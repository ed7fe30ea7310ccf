/*
 * Checks key input without real waiting: a text script is split into key strings, given arrival
 * times and handed out byte by byte by a scripted line, while a decoder turns terminal byte
 * sequences into 16-bit key codes. Reading a byte does not wait, so a test advances the clock
 * first.
 */
#include <gtest/gtest.h>

#include "runtime/io/keyboard.h"
#include "runtime/io/line.h"

namespace {

using Keys = std::vector<std::string>;

TEST(KeyScript, SplitsTextIntoKeysAsATerminalSendsThem) {
  struct Case {
    const char* script;
    Keys keys;
  };
  const Case cases[] = {
      {"ab\\r", {"a", "b", "\r"}},
      {"\\n\\\\", {"\n", "\\"}},
      {"\\x41\\xfe", {"A", "\xfe"}},
      {"\\e[A", {"\x1b[A"}},
      {"\\e[12;3H", {"\x1b[12;3H"}},
      {"\\eOAx", {"\x1bOA", "x"}},
      {"\\e\\eq", {"\x1b", "\x1b", "q"}},  // an ESC before anything else stands alone
      {"\\e", {"\x1b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::parse_key_script(c.script), c.keys) << c.script;
}

TEST(KeyScript, KeysArriveEveryHalfSecondAndTheLineDropsAfterTheLast) {
  runtime::ScriptedClock clock(1000);
  auto keys = runtime::schedule_keys({"a", "b"}, clock.now_ms());
  // The keys are due at 1500 and 2000, so the carrier drops at 2500. A wait may last 10 seconds
  // but stops at the line's next event.
  runtime::ScriptedLine line(clock, keys, keys.back().at_ms + 500);
  EXPECT_FALSE(line.read_byte());
  clock.wait(10'000, std::vector<runtime::WaitSource*>{&line});
  EXPECT_EQ(clock.now_ms(), 1500);
  EXPECT_EQ(line.read_byte(), 'a');
  clock.wait(10'000, std::vector<runtime::WaitSource*>{&line});
  EXPECT_EQ(line.read_byte(), 'b');
  EXPECT_TRUE(line.carrier());
  clock.wait(10'000, std::vector<runtime::WaitSource*>{&line});
  EXPECT_EQ(clock.now_ms(), 2500);
  EXPECT_FALSE(line.carrier());
}

TEST(TerminalKeys, CursorAndEditingKeysBecomeScanCodes) {
  struct Case {
    std::string bytes;
    std::vector<std::uint16_t> keys;
  };
  const Case cases[] = {
      {"\x1b[A", {0x4800}}, {"\x1bOB", {0x5000}}, {"\x1b[C", {0x4D00}}, {"\x1b[D", {0x4B00}},
      {"\x1b[2~", {0x5200}}, {"\x1b[3~", {0x5300}}, {"\x1b[4~", {0x4F00}}, {"\x1b[F", {0x4F00}},
      {"\x1bk", {0x2500}}, {"x\t\x7f", {'x', 9, 8}}, {"\x1b[99~", {}},
  };
  for (const Case& c : cases) {
    runtime::TerminalKeyDecoder decoder;
    std::vector<std::uint16_t> keys;
    for (char b : c.bytes) {
      for (auto k : decoder.feed(static_cast<std::uint8_t>(b))) keys.push_back(k);
    }
    // A begun escape sequence may still be held after the last byte, and flush hands out what is
    // pending.
    for (auto k : decoder.flush()) keys.push_back(k);
    EXPECT_EQ(keys, c.keys);
  }
  // A lone ESC could begin a sequence, so feed holds it back until flush.
  runtime::TerminalKeyDecoder lone;
  EXPECT_TRUE(lone.feed(0x1b).empty());
  EXPECT_EQ(lone.flush(), std::vector<std::uint16_t>{0x1b});
}

}  // namespace
