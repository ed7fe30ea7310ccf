#include "runtime/io/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>
#include <cstdlib>

namespace runtime {

namespace {

// Async-signal-safe state: one saved terminal at a time is all a door needs.
int g_fd = -1;
termios g_saved{};
volatile std::sig_atomic_t g_hangup = 0;

void restore() {
  if (g_fd >= 0) ::tcsetattr(g_fd, TCSAFLUSH, &g_saved);
}

void on_fatal_signal(int sig) {
  restore();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void on_hangup(int) { g_hangup = 1; }

}  // namespace

RawTerminal::RawTerminal(int fd) {
  termios mode{};
  if (g_fd >= 0 || !::isatty(fd) || ::tcgetattr(fd, &mode) != 0) return;
  g_saved = mode;
  g_fd = fd;
  owned_ = true;
  ::cfmakeraw(&mode);
  ::tcsetattr(fd, TCSAFLUSH, &mode);
  static bool handlers = false;
  if (!handlers) {
    handlers = true;
    std::atexit(restore);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, on_fatal_signal);
  }
}

RawTerminal::~RawTerminal() {
  if (!owned_) return;
  restore();
  g_fd = -1;
}

void install_hangup_handlers() {
  struct sigaction action{};
  action.sa_handler = on_hangup;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) ::sigaction(sig, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

bool hangup_received() { return g_hangup != 0; }

}  // namespace runtime
