/*
 * Starts a keyword search on a pseudo-terminal, interrupts it once results are being written, and
 * reports how the program ended. The parent holds the master side, waits for the prompt, types the
 * word and then watches the listing's size on disk. The listing and log are read only after the
 * process has ended, so they show its final state.
 */
#include "tests/testhost/interrupted_search.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "tests/testhost/programs.h"
#include "tools/board/board_setup.h"

namespace testing_host {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void write_board(const fs::path& board, int entries) {
  std::string error;
  tools::init_board(board, host::Language::kGerman, error);
  std::string listing;
  char line[64];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(line, sizeof line, "F%05d.ZIP    [01] a common word\r\n", i);
    listing += line;
  }
  std::ofstream(board / "c/files/uploads/FILES.BBS", std::ios::binary) << listing;
}

// Keeps the terminal's output flowing while the test waits, so the program never blocks on it.
void drain(int fd) {
  // A zero timeout takes only what is already waiting and never blocks the test.
  pollfd p{fd, POLLIN, 0};
  char buffer[4096];
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) && ::read(fd, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

InterruptedSearch interrupt_keyword_search(const fs::path& scratch, const std::string& quilmar, Hangup how,
                                           int entries) {
  InterruptedSearch result;
  result.entries = entries;
  fs::path board = scratch / "board";
  write_board(board, entries);
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return result;
  ::fcntl(master, F_SETFD, FD_CLOEXEC);  // else the program holds the line up itself
  pid_t pid = start_program({quilmar, "--board", board.string(), "--module", "__QMAR_S"}, slave, slave, board);
  ::close(slave);
  std::string seen;
  if (pid < 0 || !read_until(master, seen, "Suchbegriff:", 10'000)) {
    // Without a prompt the program is killed and reaped, and the result keeps its status of -1.
    if (pid > 0) ::kill(pid, SIGKILL);
    wait_program(pid);
    ::close(master);
    return result;
  }
  (void)!::write(master, "common\r", 7);
  fs::path listing = board / "c/quilmar.1";
  for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;) {
    std::error_code ec;
    // For a missing file file_size() returns the largest value, which is above 0, so `!ec` is what
    // keeps the loop waiting.
    if (fs::file_size(listing, ec) > 0 && !ec) break;
    drain(master);
    ::usleep(2000);
  }
  auto hangup = Clock::now();
  if (how == Hangup::kSigterm) ::kill(pid, SIGTERM);
  else ::close(master);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // After SIGTERM the line is still open, so output must be taken or the program could block
    // before it exits. For a dropped line the master is already closed and must not be touched
    // again.
    if (how == Hangup::kSigterm) drain(master);
    ::usleep(1000);
  }
  result.end_ms = std::chrono::duration<double, std::milli>(Clock::now() - hangup).count();
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (how == Hangup::kSigterm) ::close(master);
  result.listing = read_file(listing);
  result.log = read_file(board / "quilmar.log");
  return result;
}

}  // namespace testing_host
