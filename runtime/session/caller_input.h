// The caller's keys and the host's waits: local keys offered to the running module's hooks
// first, the line's bytes (UTF-8 made code page 437 for callers whose terminals speak it), and
// every wait, which sends the output first and checks the session's limits after.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "runtime/screen/cp437.h"
#include "runtime/session/line_output.h"
#include "runtime/session/module_stack.h"
#include "runtime/session/session_limits.h"
#include "runtime/session/session_setup.h"

namespace runtime {

class CallerInput {
 public:
  CallerInput(const SessionSetup& setup, LineOutput& output, SessionLimits& limits, const ModuleStack& modules);

  /// The next key, 0 when none waits.
  int key_poll();
  /// Whether the last key key_poll gave came over the line.
  bool last_key_remote() const { return last_key_remote_; }
  /// The next byte of the line, host::kNoByteWaiting when none waits.
  int next_remote_byte();
  /// Blocks until a key comes; ends the session on carrier loss or 300 s without a key.
  int wait_key();
  /// Waits until `ms` pass or a key, a signal (or with `include_line` a byte of the line) comes.
  void wait_on(std::int64_t ms, bool include_line);
  void sleep(std::uint32_t ms);
  /// Gives the processor away until a key or a byte of the line comes, the line drops or the
  /// caller's time runs out, for at most three quarters of a second; returns at once while a key
  /// the module has not polled for waits, or once the calls since its last poll gave a minute.
  void release_time_slice();

 private:
  void pump_local_keys();
  std::optional<std::uint8_t> read_remote();
  std::int64_t now_ms() const { return setup_.clock->now_ms(); }

  const SessionSetup& setup_;
  LineOutput& output_;
  SessionLimits& limits_;
  const ModuleStack& modules_;
  Utf8ToCp437 utf8_input_;
  std::deque<std::uint8_t> local_chars_;
  bool last_key_remote_ = false;
  bool hook_took_key_ = false;  ///< a local-key hook took a key since the module last polled
  std::int64_t released_since_poll_ms_ = 0;  ///< time given away by release calls since then
};

}  // namespace runtime
