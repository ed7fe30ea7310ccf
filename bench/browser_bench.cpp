// Processor time and memory of the browser. On the test host without a screen, whose clock
// makes the waiting free, so the time measured is the drawing and the key handling: per key on
// the demo board (paged forward and back and tagged), and per page forward to the end of a long
// result listing and back to its start. Then the peak memory of the real program over that
// listing: headless, with --screen, and as a door on a real line.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "filemenu/file_menu.h"
#include "outside/outside.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"
#include "tools/board/demo_board.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "browser_bench: %s\n", what.c_str());
  std::exit(1);
}

// Processor time of one file menu run on a fresh demo board with these keys.
std::clock_t run_once(const std::string& keys) {
  testing_host::TestHost t;
  std::string error;
  fs::remove_all(t.board.dir());
  if (!tools::write_demo_board(t.board.dir(), error)) fail("demo board: " + error);
  t.user_name = tools::kDemoCaller;
  t.modules.add("QUILMAR", filemenu::main_a);
  t.modules.add("__QMAR_L", outside::area_listing_main);
  t.keep_output = false;
  t.render = false;
  // Keys typed ahead and the line dropped after them (each cursor key's sequence is given
  // 75 ms): the time measured is the handling.
  t.type(keys, 500, 1);
  t.drop_carrier_at(500 + 100 * static_cast<std::int64_t>(runtime::parse_key_script(keys).size()));
  std::clock_t start = std::clock();
  t.run("QUILMAR", {"5"});
  return std::clock() - start;
}

void per_key_on_the_demo_board() {
  constexpr int kRounds = 30;
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += "\\e[B \\e[B";  // move and tag: rows redrawn, the summary
  keys += "\\e[C\\e[C\\e[D\\e[A";                    // whole pages forward and back
  int key_count = static_cast<int>(runtime::parse_key_script(keys).size());
  std::clock_t with_keys = 0, without = 0;
  for (int round = 0; round < kRounds; ++round) {
    without += run_once("");
    with_keys += run_once(keys);
  }
  auto us = [&](std::clock_t t) { return 1e6 * static_cast<double>(t) / CLOCKS_PER_SEC / kRounds; };
  std::printf("demo board: start, listing and first page %.0f us; %.1f us of processor time per key (%d keys)\n",
              us(without), (us(with_keys) - us(without)) / key_count, key_count);
}

// One area whose listing makes a result listing of about 130,000 lines: entries of 100 files,
// descriptions of 3 to 22 words (the long ones go on on a second row), some continuation lines.
void write_long_area(const fs::path& board) {
  const fs::path folder = board / "c/files/uploads";
  const char* words[] = {"modem", "terminal", "archive", "utility", "game", "shareware", "door", "BBS",
                         "fossil", "driver", "editor", "viewer", "graphics", "sound", "text", "cache"};
  std::mt19937 random(1);
  auto text = [&](int min_words, int max_words) {
    std::string t;
    for (int n = std::uniform_int_distribution(min_words, max_words)(random); n > 0; --n) {
      t += std::string(" ") + words[random() % std::size(words)];
    }
    return t;
  };
  std::ofstream listing(folder / "FILES.BBS", std::ios::binary);
  for (int entry = 0; entry < 55'000; ++entry) {
    char name[16];
    std::snprintf(name, sizeof name, "FILE%04d.ZIP", entry % 100);
    if (entry < 100) std::ofstream(folder / name) << std::string(1000 + 37 * entry, 'x');
    char head[40];
    std::snprintf(head, sizeof head, "%-12s [%02d] #%d", name, entry % 100, entry);
    listing << head << text(3, 22) << "\r\n";
    if (random() % 10 < 3) listing << "     + continued" << text(2, 14) << "\r\n";
  }
}

std::string times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

double process_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// When each key arrived and how much had been sent by then.
struct KeyMark {
  double seconds;
  std::size_t sent;
};

// Every page forward to the end of the listing and every page back to its start, on the test
// host without a screen; the time of a key is the processor time until the next key arrived.
void per_page_forward_and_back(const fs::path& board_copy) {
  constexpr int kKeys = 12'000;  // more than there are pages: the rest are ignored
  testing_host::TestHost t;
  write_long_area(t.board.dir());
  fs::copy(t.board.dir(), board_copy, fs::copy_options::recursive);
  t.modules.add("QUILMAR", filemenu::main_a);
  t.modules.add("__QMAR_L", outside::area_listing_main);
  t.keep_output = false;
  t.render = false;
  std::vector<KeyMark> marks;
  t.on_key = [&](const runtime::VtermScreen&, std::size_t sent) { marks.push_back({process_seconds(), sent}); };
  t.type(times(kKeys, "\\e[C") + times(kKeys, "\\e[D"), 500, 1);
  t.drop_carrier_at(2 * kKeys * 100);  // each key takes the 75 ms the reader gives its sequence
  t.run("QUILMAR", {"1"});
  if (marks.size() != 2 * kKeys) fail("the file menu ended before the last key");
  // Key i drew a page when it sent something; the pages it went to, forward then back.
  int pages = 1;
  while (pages < kKeys && marks[pages].sent != marks[pages - 1].sent) ++pages;
  if (pages == kKeys) fail("the listing has more pages than there are keys");
  constexpr int kParts = 5;
  std::vector<double> forward(kParts), back(kParts);
  std::vector<int> forward_n(kParts), back_n(kParts);
  for (int key = 0; key + 1 < pages; ++key) {  // to page key + 1
    int part = (key + 1) * kParts / pages;
    forward[part] += marks[key + 1].seconds - marks[key].seconds;
    ++forward_n[part];
  }
  for (int step = 0; step + 1 < pages; ++step) {  // to page pages - 2 - step
    int key = kKeys + step, part = (pages - 2 - step) * kParts / pages;
    back[part] += marks[key + 1].seconds - marks[key].seconds;
    ++back_n[part];
  }
  std::ifstream result(t.board.path("c/quilmar.1"), std::ios::binary);
  long lines = 0;
  for (std::string line; std::getline(result, line);) ++lines;
  std::printf("result listing of %ld lines, %d pages: processor time per page, forward / back, by place in the listing\n",
              lines, pages);
  for (int part = 0; part < kParts; ++part) {
    std::printf("  pages %5d to %5d: %4.0f us / %4.0f us\n", part * pages / kParts, (part + 1) * pages / kParts - 1,
                1e6 * forward[part] / forward_n[part], 1e6 * back[part] / back_n[part]);
  }
}

struct ProgramCost {
  double seconds;  ///< user and system time
  long peak_kb;    ///< largest resident set
};

// The largest resident set of a running process so far, 0 once it is gone. (The kernel's
// figure at its end would be the spawning process's when that was larger.)
long resident_peak_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

enum class Run { kHeadless, kScreen, kRealLine };

// Runs quilmar over the board's area 1 with the keys, its output thrown away: headless with
// --keys (and --screen), or as a door whose line is a pipe that the keys are written to at once
// and that closes after them.
ProgramCost run_quilmar(const fs::path& board, const std::string& keys, Run run) {
  std::vector<std::string> args = {QUILMAR_BIN, "--board", board.string()};
  if (run != Run::kRealLine) args.insert(args.end(), {"--keys", keys});
  if (run == Run::kScreen) args.push_back("--screen");
  args.push_back("1");
  int line[2];
  if (::pipe2(line, O_CLOEXEC) != 0) fail("pipe");  // the program holds only its own end
  int none = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t pid = testing_host::start_program(args, run == Run::kRealLine ? line[0] : none, none, board);
  ::close(none);
  ::close(line[0]);
  if (pid < 0) fail("cannot start " QUILMAR_BIN);
  if (run == Run::kRealLine) {
    std::string bytes;
    for (const std::string& key : runtime::parse_key_script(keys)) bytes += key;
    if (::write(line[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) fail("write");
  }
  ::close(line[1]);
  int status = 0;
  rusage usage{};
  long peak = 0;
  pid_t ended;
  while ((ended = ::wait4(pid, &status, WNOHANG, &usage)) == 0) {
    peak = std::max(peak, resident_peak_kb(pid));
    ::usleep(2000);
  }
  if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("quilmar failed");
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), peak};
}

void peak_memory(const fs::path& board) {
  const std::string to_the_end_and_back = times(12'000, "\\e[C") + times(12'000, "\\e[D");
  ProgramCost first = run_quilmar(board, "", Run::kHeadless);
  ProgramCost script = run_quilmar(board, times(24'000, "\\e[A"), Run::kHeadless);  // Up on entry 1: ignored
  ProgramCost raw = run_quilmar(board, to_the_end_and_back, Run::kHeadless);
  ProgramCost screen = run_quilmar(board, to_the_end_and_back, Run::kScreen);
  // On a real line each cursor key waits the 75 ms the reader gives its sequence.
  ProgramCost real = run_quilmar(board, times(40, "\\e[C") + times(40, "\\e[D"), Run::kRealLine);
  std::printf("quilmar --keys on that listing, peak memory: %ld kB at the first page; %ld kB with 24,000 keys "
              "that do nothing; %ld kB paging to the end and back by 24,000 keys (%.1f s), %ld kB so with "
              "--screen (%.1f s); on a real line, 40 pages forward and back: %ld kB\n",
              first.peak_kb, script.peak_kb, raw.peak_kb, raw.seconds, screen.peak_kb, screen.seconds, real.peak_kb);
}

}  // namespace

int main() {
  per_key_on_the_demo_board();
  testing_host::TempBoard scratch;
  const fs::path board = scratch.dir() / "long";
  per_page_forward_and_back(board);
  peak_memory(board);
  return 0;
}
