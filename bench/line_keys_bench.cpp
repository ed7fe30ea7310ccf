// Cursor keys over a real line: the real quilmar as a stdio door on two pipes, 1,000 Down keys
// sent in one write, read back until the screen shows the cursor on entry 1001 (each key moves
// it one entry, paging on the last of a page, so every key was handled). Prints processor and wall time per key, past what a run
// without keys costs.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/screen/vterm_screen.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

constexpr int kKeys = 1000;
constexpr int kEntries = 1100;
constexpr int kRounds = 5;

struct Run {
  double processor_s;  // user and system time of quilmar
  double wall_s;       // from the keys' write until the last of them shows
  bool handled;
};

void fail(const char* what) {
  std::fprintf(stderr, "line_keys_bench: %s\n", what);
  std::exit(1);
}

std::string entry_name(int n) {
  char name[24];
  std::snprintf(name, sizeof name, "F%04d.ZIP", n);
  return name;
}

void write_board(const testing_host::TempBoard& board) {
  std::string listing;
  for (int n = 1; n <= kEntries; ++n) {
    board.write("c/files/uploads/" + entry_name(n), "x");
    listing += entry_name(n) + "    [01] entry " + std::to_string(n) + "\r\n";
  }
  board.write("c/files/uploads/FILES.BBS", listing);
}

// The screen row showing entry `n`, 0 when none does.
int entry_row(const runtime::VtermScreen& screen, int n) {
  for (int row = 3; row <= 22; ++row) {
    if (screen.row_text(row).find(entry_name(n)) != std::string::npos) return row;
  }
  return 0;
}

// Entry `n` is shown with the cursor's colour, which the entry after it lacks.
bool cursor_on(const runtime::VtermScreen& screen, int n) {
  int row = entry_row(screen, n), next = entry_row(screen, n + 1);
  return row != 0 && next != 0 && screen.cell(2, row).attribute != screen.cell(2, next).attribute;
}

// Reads the door's output into the screen until `done` holds, or the output ends or stops
// for ten seconds.
template <typename Done>
bool read_screen(int fd, runtime::VtermScreen& screen, Done done) {
  char buffer[65536];
  while (!done()) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 10'000) <= 0) return false;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return true;
}

Run run_once(const testing_host::TempBoard& board, int keys) {
  int to_door[2], from_door[2];
  if (::pipe2(to_door, O_CLOEXEC) != 0 || ::pipe2(from_door, O_CLOEXEC) != 0) fail("pipe");
  pid_t quilmar = testing_host::start_program({QUILMAR_BIN, "--board", board.dir().string(), "--user", "Bench", "1"},
                                              to_door[0], from_door[1], board.dir());
  ::close(to_door[0]);
  ::close(from_door[1]);
  if (quilmar < 0) fail("cannot start quilmar");

  runtime::VtermScreen screen;
  if (!read_screen(from_door[0], screen, [&] { return cursor_on(screen, 1); })) fail("no first page");
  std::string downs;
  for (int i = 0; i < keys; ++i) downs += "\x1b[B";
  auto start = std::chrono::steady_clock::now();
  if (::write(to_door[1], downs.data(), downs.size()) != static_cast<ssize_t>(downs.size())) fail("write");
  bool handled = read_screen(from_door[0], screen, [&] { return cursor_on(screen, keys + 1); });
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  ::close(to_door[1]);  // the caller hangs up
  char rest[4096];
  while (::read(from_door[0], rest, sizeof rest) > 0) {
  }
  ::close(from_door[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(quilmar, &status, 0, &usage) < 0) fail("wait4");
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall, handled};
}

}  // namespace

int main() {
  testing_host::TempBoard board;
  write_board(board);
  double best_base = 1e9, best_keys = 1e9, best_wall = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    Run base = run_once(board, 0);
    Run keys = run_once(board, kKeys);
    if (!keys.handled) fail("the screen never showed every key handled");
    best_base = std::min(best_base, base.processor_s);
    best_keys = std::min(best_keys, keys.processor_s);
    best_wall = std::min(best_wall, keys.wall_s);
  }
  std::printf("line keys: %d Down keys over a pipe, all handled; per key %.1f us of processor time, %.1f us wall "
              "(start and first page %.1f ms of processor time; best of %d)\n",
              kKeys, 1e6 * (best_keys - best_base) / kKeys, 1e6 * best_wall / kKeys, 1e3 * best_base, kRounds);
  return 0;
}
