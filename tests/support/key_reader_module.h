// A small module that reads keys with one of the two key readers and records what it got.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/testhost/test_host.h"

namespace support_test {

struct ReaderSetup {
  bool menu = false;          ///< menu_read_key instead of door_startup and read_key
  int keys_wanted = 1;
  bool keypad_arrows = true;  ///< the new-files search turns them off after door_startup
};

struct ReaderRun {
  std::vector<int> keys;
  std::vector<int> local;          ///< last_key_local after each key
  int start_mode = 0;              ///< cursor_key_mode after door_startup
  int end_mode = 0;                ///< cursor_key_mode after the last key
  std::int16_t release_mode = 0;
  std::int16_t release_strength = 0;
  bool returned = false;           ///< false when the reader ended the module
};

/// Runs the reader on the test host and returns what it recorded; a failed run is a test failure.
ReaderRun run_reader(testing_host::TestHost& t, ReaderSetup setup = {});

}  // namespace support_test
