/*
 * Runs a program on a pseudo-terminal of its own, so a test can type to it, read its screen output
 * and change the window size. Output gathers in seen_ across calls to wait_for().
 */
#include "tests/testhost/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "runtime/io/fd_io.h"

namespace testing_host {

PtyProgram::PtyProgram(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& env) {
  pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ == 0) {
    // This runs in the child, so the test's own environment stays as it was.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
}

PtyProgram::~PtyProgram() {
  // end() sets pid_ to -1 after reaping; kill() with -1 would signal every process it may reach.
  if (pid_ > 0) ::kill(pid_, SIGKILL), ::waitpid(pid_, nullptr, 0);
  ::close(master_);
}

bool PtyProgram::wait_for(const std::string& text, int ms) {
  // Each turn waits up to 50 ms, so 5000 allows 100 turns; below 50 only earlier output is
  // searched.
  for (int i = 0; i < ms / 50 && seen_.find(text) == std::string::npos; ++i) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, 50) > 0) {
      char buffer[256];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) seen_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  return seen_.find(text) != std::string::npos;
}

bool PtyProgram::echoing() const {
  termios mode{};
  ::tcgetattr(master_, &mode);
  // On Linux the master reports the mode the program has set on its side.
  return mode.c_lflag & ECHO;
}

int PtyProgram::end() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PtyProgram::type(const std::string& text) { runtime::write_all(master_, text); }

void PtyProgram::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

}  // namespace testing_host
