// Processor time of the browser per key: the file menu on the demo board's largest area,
// paged forward and back and tagged by scripted keys on the test host, whose clock makes the
// waiting free, so the time measured is the drawing and the key handling.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "filemenu/file_menu.h"
#include "outside/outside.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"
#include "tools/board/demo_board.h"

namespace {

// Processor time of one file menu run on a fresh demo board with these keys.
std::clock_t run_once(const std::string& keys) {
  testing_host::TestHost t;
  std::string error;
  std::filesystem::remove_all(t.board.dir());
  if (!tools::write_demo_board(t.board.dir(), error)) {
    std::fprintf(stderr, "demo board: %s\n", error.c_str());
    std::exit(1);
  }
  t.user_name = tools::kDemoCaller;
  t.modules.add("QUILMAR", filemenu::main_a);
  t.modules.add("__QMAR_L", outside::area_listing_main);
  // Keys typed ahead and the line dropped after them: the time measured is the handling.
  t.type(keys, 500, 1);
  t.drop_carrier_at(2000);
  std::clock_t start = std::clock();
  t.run("QUILMAR", {"5"});
  return std::clock() - start;
}

}  // namespace

int main() {
  constexpr int kRounds = 30;
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += "\\e[B \\e[B";  // move and tag: rows redrawn, the summary
  keys += "\\e[C\\e[C\\e[D\\e[A";                    // whole pages forward, back 40 and back 20
  int key_count = static_cast<int>(runtime::parse_key_script(keys).size());
  std::clock_t with_keys = 0, without = 0;
  for (int round = 0; round < kRounds; ++round) {
    without += run_once("");
    with_keys += run_once(keys);
  }
  auto us = [&](std::clock_t t) { return 1e6 * static_cast<double>(t) / CLOCKS_PER_SEC / kRounds; };
  std::printf("browser: start, listing and first page %.0f us; %.1f us of processor time per key (%d keys)\n",
              us(without), (us(with_keys) - us(without)) / key_count, key_count);
  return 0;
}
