// Raw mode for a terminal line or console, put back on every way out.
#pragma once

#include "runtime/io/clock.h"

namespace runtime {

/// Puts a terminal descriptor in raw mode (no echo, no line editing, 8-bit clean) for its
/// lifetime; does nothing when the descriptor is no terminal. Fatal signals restore it too.
class RawTerminal {
 public:
  explicit RawTerminal(int fd);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  bool owned_ = false;
};

/// SIGHUP, SIGTERM, SIGINT and SIGQUIT end the session as a lost carrier does.
void install_hangup_handlers();
/// True once one of those signals came.
bool hangup_received();
/// The first of those signals that came ("SIGHUP"), empty when none.
const char* hangup_signal_name();

/// Readable once one of those signals came, so that a wait ends at once.
class HangupWaitSource : public WaitSource {
 public:
  int wait_fd() const override;
};

}  // namespace runtime
