#include "runtime/session/caller_input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/io/terminal_mode.h"
#include "runtime/session/host_texts.h"

namespace runtime {

namespace {

// The longest a release call gives away: a reader with nothing to read turns about once a
// second, any input ends the wait at once, and 300 seconds are a whole number of turns of
// either key reader.
constexpr std::int64_t kIdleSliceMs = 750;
// A reader's turn may make thousands of release calls (STRENGTH 327 asks DESQview's pause 9,840
// times): once the calls since the module last polled for keys have given a minute away, the
// rest return at once, so that the reader still keeps its 300-second limit.
constexpr std::int64_t kReleasedWithoutPollMs = 60'000;

}  // namespace

CallerInput::CallerInput(const SessionSetup& setup, LineOutput& output, SessionLimits& limits,
                         const ModuleStack& modules)
    : setup_(setup), output_(output), limits_(limits), modules_(modules) {}

void CallerInput::pump_local_keys() {
  if (!setup_.keyboard) return;
  while (auto key = setup_.keyboard->read_key()) {
    limits_.key_seen();
    bool taken = false;
    std::vector<ModuleStack::Hook> hooks = modules_.hooks();  // a handler may swap hooks
    for (const ModuleStack::Hook& hook : hooks) {
      if (hook.kind == host::kHookLocalKey && hook.handler(hook.data, *key) == 1) {
        taken = true;
        hook_took_key_ = true;
        break;
      }
    }
    if (!taken && *key < 0x100) local_chars_.push_back(static_cast<std::uint8_t>(*key));
  }
}

std::optional<std::uint8_t> CallerInput::read_remote() {
  if (!setup_.remote) return std::nullopt;
  while (auto byte = setup_.line->read_byte()) {
    if (!setup_.utf8) return byte;
    if (auto converted = utf8_input_.feed(*byte)) return converted;
  }
  return std::nullopt;
}

int CallerInput::key_poll() {
  hook_took_key_ = false;  // the module looks at what its hook took once it has polled
  released_since_poll_ms_ = 0;
  output_.flush_if_due();
  pump_local_keys();
  if (!local_chars_.empty()) {
    int key = local_chars_.front();
    local_chars_.pop_front();
    last_key_remote_ = false;
    return key;
  }
  while (auto byte = read_remote()) {
    if (*byte == 0) continue;  // telnet's CR NUL, and no key has code 0
    last_key_remote_ = true;
    limits_.key_seen();
    return *byte;
  }
  return 0;
}

int CallerInput::next_remote_byte() {
  auto byte = read_remote();
  return byte ? *byte : host::kNoByteWaiting;
}

int CallerInput::wait_key() {
  for (;;) {
    if (int key = key_poll()) return key;
    if (!setup_.remote && (!setup_.keyboard || setup_.keyboard->closed())) limits_.begin_end(kEndConsoleClosed);
    if (!limits_.carrier()) throw SessionEnded{};
    wait_on(1000, true);
  }
}

void CallerInput::wait_on(std::int64_t ms, bool include_line) {
  output_.flush();
  static HangupWaitSource hangup;
  std::array<WaitSource*, 3> sources;
  std::size_t count = 0;
  if (include_line && setup_.remote) sources[count++] = setup_.line;
  if (setup_.keyboard) sources[count++] = setup_.keyboard;
  if (hangup.wait_fd() >= 0) sources[count++] = &hangup;
  setup_.clock->wait(ms, std::span(sources.data(), count));
  limits_.check();
}

void CallerInput::sleep(std::uint32_t ms) {
  std::int64_t until = now_ms() + ms;
  for (std::int64_t left = ms; left > 0 && !limits_.ending(); left = until - now_ms()) {
    wait_on(left, false);
    pump_local_keys();
  }
  limits_.end_local_module_if_ending();
}

void CallerInput::release_time_slice() {
  if (!limits_.carrier()) return limits_.end_local_module_if_ending();
  if (!local_chars_.empty() || hook_took_key_) return;  // the module has work now
  if (released_since_poll_ms_ >= kReleasedWithoutPollMs) return;
  const std::int64_t start = now_ms();
  std::int64_t ms = kIdleSliceMs;
  if (setup_.ends_at_ms) ms = std::clamp<std::int64_t>(*setup_.ends_at_ms - start, 0, ms);
  wait_on(ms, true);
  released_since_poll_ms_ += now_ms() - start;
  pump_local_keys();
  limits_.end_local_module_if_ending();
}

}  // namespace runtime
