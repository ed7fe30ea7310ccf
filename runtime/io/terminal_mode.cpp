/*
 * Keeps one saved terminal mode and one hangup flag in globals, where signal handlers can reach
 * them. RawTerminal fills the saved mode, and its destructor, process exit and fatal signals all
 * go through restore(). Hangup signals take another path: the first is recorded and a byte goes
 * into a pipe, whose read end HangupWaitSource offers to waits.
 */
#include "runtime/io/terminal_mode.h"

#include <fcntl.h>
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
volatile std::sig_atomic_t g_hangup = 0;  // the signal's number
int g_hangup_pipe[2] = {-1, -1};

void restore() {
  if (g_fd >= 0) ::tcsetattr(g_fd, TCSAFLUSH, &g_saved);
}

void on_fatal_signal(int sig) {
  restore();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void on_hangup(int sig) {
  if (g_hangup != 0) return;
  g_hangup = sig;
  if (g_hangup_pipe[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_hangup_pipe[1], &byte, 1);
  }
}

}  // namespace

RawTerminal::RawTerminal(int fd) {
  termios mode{};
  // While another RawTerminal holds the slot, this one stays unowned, so its destructor leaves the
  // first one's saved mode alone.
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
  // Makes the restore() at exit do nothing and frees the slot for another RawTerminal.
  g_fd = -1;
}

void install_hangup_handlers() {
  if (g_hangup_pipe[0] < 0 && ::pipe2(g_hangup_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_hangup_pipe[0] = g_hangup_pipe[1] = -1;  // waits then notice a signal at their end only
  }
  struct sigaction action{};
  // The flags stay zero, without SA_RESTART, so a blocking read returns with EINTR.
  action.sa_handler = on_hangup;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) ::sigaction(sig, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

bool hangup_received() { return g_hangup != 0; }

const char* hangup_signal_name() {
  switch (g_hangup) {
    case SIGHUP: return "SIGHUP";
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    default: return "";
  }
}

int HangupWaitSource::wait_fd() const { return g_hangup_pipe[0]; }

}  // namespace runtime
