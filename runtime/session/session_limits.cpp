#include "runtime/session/session_limits.h"

#include "runtime/io/terminal_mode.h"
#include "runtime/session/host_texts.h"

namespace runtime {

namespace {

// Idle time counts in whole seconds of the host's clock, as the modules' key readers count
// it, so that the host always sees the limit no later than a module does.
constexpr std::int64_t kIdleLimitSeconds = 300;
constexpr std::int64_t kWarningAheadMs = 60 * 1000;
// File operations between two looks at the line: a look costs a system call, and a thousand
// reads of local files take well under a second.
constexpr std::uint32_t kWorkStepsPerLineCheck = 1024;
constexpr int kWarningRow = 1;  // the title row: nothing there a caller needs meanwhile
constexpr int kGoodbyeRow = 24;

}  // namespace

SessionLimits::SessionLimits(const SessionSetup& setup, LineOutput& output, CallerState& caller)
    : setup_(setup), output_(output), caller_(caller), last_key_ms_(setup.clock->now_ms()) {}

void SessionLimits::begin_end(std::string_view reason, std::string_view message) {
  if (ending()) return;
  if (!message.empty()) output_.write("\x1b[0m\x1b[" + std::to_string(kGoodbyeRow) + ";1H\x1b[K" + std::string(message));
  end_reason_ = reason;
  output_.stop();
  caller_.save();
}

// Saves the cursor and its colour around the warning, so the module's screen goes on as it was.
void SessionLimits::warn(std::string_view text) {
  output_.write("\x1b" "7\x1b[" + std::to_string(kWarningRow) + ";1H\x1b[0m\x1b[2K\x1b[0;1;37;41m" + std::string(text) +
                "\x1b" "8");
}

void SessionLimits::check() {
  if (ending()) return;
  if (hangup_received()) return begin_end(hangup_signal_name());
  if (setup_.remote && !setup_.line->carrier()) return begin_end(kEndCarrierLost);
  if (!setup_.remote && setup_.keyboard && setup_.keyboard->console_gone()) return begin_end(kEndConsoleClosed);
  if (transfer_running_) return;  // the limits write to the line: they wait for its end
  std::int64_t now = now_ms();
  const HostTexts& texts = host_texts(setup_.board->language);
  if (end_if_time_is_up(now)) return;
  if (setup_.ends_at_ms && !time_warned_ && now >= *setup_.ends_at_ms - kWarningAheadMs) {
    time_warned_ = true;
    warn(texts.time_warning);
  }
  std::int64_t idle_seconds = now / 1000 - last_key_ms_ / 1000;
  if (idle_seconds >= kIdleLimitSeconds) return begin_end(kEndIdle, texts.idle_end);
  if (!idle_warned_ && idle_seconds >= kIdleLimitSeconds - kWarningAheadMs / 1000) {
    idle_warned_ = true;
    warn(texts.idle_warning);
  }
}

bool SessionLimits::end_if_time_is_up() { return end_if_time_is_up(now_ms()); }

bool SessionLimits::end_if_time_is_up(std::int64_t now) {
  if (!setup_.ends_at_ms || now < *setup_.ends_at_ms) return false;
  begin_end(kEndTimeLimit, host_texts(setup_.board->language).time_up);
  return true;
}

bool SessionLimits::carrier() {
  check();
  return !ending();
}

void SessionLimits::key_seen() {
  last_key_ms_ = now_ms();
  idle_warned_ = false;
}

void SessionLimits::during_work() {
  if (!ending() && (hangup_received() || ++work_steps_ % kWorkStepsPerLineCheck == 0)) check();
  if (ending()) throw SessionEnded{};
}

void SessionLimits::end_local_module_if_ending() {
  if (!setup_.remote && ending()) throw SessionEnded{};
}

}  // namespace runtime
