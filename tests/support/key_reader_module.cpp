/*
 * Runs one of the two key readers as a module on the test host and records each key it returns.
 * The module function takes no setup of its own, so run_reader passes the setup in and gets the
 * record out through two globals.
 */
#include "tests/support/key_reader_module.h"

#include <gtest/gtest.h>

#include "support/key_input.h"
#include "support/multitasker.h"

namespace support_test {

namespace {

ReaderSetup setup_now;
ReaderRun run_now;

void read_menu_keys() {
  support::MenuKeys keys{};
  support::detect_multitasker(keys);
  for (int i = 0; i < setup_now.keys_wanted; ++i) {
    run_now.keys.push_back(support::menu_read_key(keys));
    run_now.local.push_back(keys.last_key_local);
  }
}

void read_door_keys() {
  support::DoorKeys keys{};
  support::door_startup(keys);
  // Set after door_startup, so that the startup cannot override it.
  keys.keypad_arrows = setup_now.keypad_arrows;
  run_now.start_mode = keys.cursor_key_mode;
  run_now.release_mode = keys.release_mode;
  run_now.release_strength = keys.release_strength;
  for (int i = 0; i < setup_now.keys_wanted; ++i) {
    run_now.keys.push_back(support::read_key(keys));
    run_now.local.push_back(keys.last_key_local);
  }
  run_now.end_mode = keys.cursor_key_mode;
}

int reader_module(int, char**) {
  if (setup_now.menu) read_menu_keys();
  else read_door_keys();
  // Reached only if the reader comes back; a reader that ends the module leaves it false.
  run_now.returned = true;
  return 0;
}

}  // namespace

ReaderRun run_reader(testing_host::TestHost& t, ReaderSetup setup) {
  setup_now = setup;
  // Cleared because the readers append to the vectors.
  run_now = {};
  t.modules.add("READER", reader_module);
  EXPECT_TRUE(t.run("READER"));
  return run_now;
}

}  // namespace support_test
