// Raw mode for a terminal line or console, put back on every way out.
#pragma once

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

}  // namespace runtime
