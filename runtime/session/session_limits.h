// What ends a session, and the warnings a minute ahead: a hang-up signal, the carrier or the
// console gone, the caller's time used up, five minutes without a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/session/caller_state.h"
#include "runtime/session/line_output.h"
#include "runtime/session/session_setup.h"

namespace runtime {

/// Thrown when the whole session must end (carrier lost or no key while the host waited,
/// time used up); every running module ends on its way out.
struct SessionEnded {};

class SessionLimits {
 public:
  SessionLimits(const SessionSetup& setup, LineOutput& output, CallerState& caller);

  /// Held while a file transfer runs: nothing of the host's own reaches the line, a limit that
  /// comes due applies after it, and the idle count starts again then.
  class TransferHold {
   public:
    explicit TransferHold(SessionLimits& limits) : limits_(limits) { limits_.transfer_running_ = true; }
    ~TransferHold() {
      limits_.transfer_running_ = false;
      limits_.key_seen();
    }
    TransferHold(const TransferHold&) = delete;
    TransferHold& operator=(const TransferHold&) = delete;

   private:
    SessionLimits& limits_;
  };

  /// Runs after every wait and at every carrier test: whatever ends the session, and the warnings.
  void check();
  /// From now on carrier() is false and nothing more reaches the line; `message` goes first.
  void begin_end(std::string_view reason, std::string_view message = {});
  /// Ends the session with the time-limit message when the caller's time is up; whether it did.
  bool end_if_time_is_up();
  bool ending() const { return !end_reason_.empty(); }
  /// Why the session ends; empty while it runs.
  const std::string& end_reason() const { return end_reason_; }
  /// Checks the limits; false once the session is ending.
  bool carrier();
  /// A key came: the idle count starts again.
  void key_seen();
  /// Called at each file a module opens, searches or reads: long work that never waits for a
  /// key still notices a hang-up, a signal or the end of the caller's time, and the session
  /// ends there, between two reads, so that nothing half written is left behind.
  void during_work();
  /// A module at the console (remote_line null) never looks at the carrier: when the console
  /// closes or a signal comes, the host ends it (throws SessionEnded).
  void end_local_module_if_ending();

 private:
  void warn(std::string_view text);
  bool end_if_time_is_up(std::int64_t now);
  std::int64_t now_ms() const { return setup_.clock->now_ms(); }

  const SessionSetup& setup_;
  LineOutput& output_;
  CallerState& caller_;
  std::int64_t last_key_ms_;
  bool time_warned_ = false;
  bool idle_warned_ = false;
  bool transfer_running_ = false;
  std::uint32_t work_steps_ = 0;
  std::string end_reason_;  ///< empty while the session runs
};

}  // namespace runtime
