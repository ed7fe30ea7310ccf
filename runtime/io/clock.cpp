/*
 * Provides real and simulated waiting behind one interface. The real clock gathers the sources'
 * descriptors into a poll(); the scripted one jumps its own time forward to the earliest event. In
 * both, a source that already holds input ends the wait at once, since neither a descriptor nor a
 * schedule would show bytes already buffered.
 */
#include "runtime/io/clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace runtime {

std::int64_t RealClock::now_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RealClock::wait(std::int64_t ms, std::span<WaitSource* const> sources) {
  std::vector<pollfd> fds;
  for (WaitSource* source : sources) {
    if (source->has_input()) return;
    if (source->wait_fd() >= 0) fds.push_back({source->wait_fd(), POLLIN, 0});
  }
  // A negative timeout would make poll() block forever, and a large one would not fit an int; the
  // upper bound is about 12 days.
  int timeout = static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1 << 30));
  // A signal ends the wait early, so a caller must look at the clock again rather than assume `ms`
  // have passed.
  if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
    // poll only fails for lack of memory; sleep rather than spin.
    ::poll(nullptr, 0, timeout);
  }
}

void ScriptedClock::wait(std::int64_t ms, std::span<WaitSource* const> sources) {
  std::int64_t until = now_ + std::max<std::int64_t>(ms, 0);
  for (WaitSource* source : sources) {
    if (source->has_input()) return;
    // From 1000 with `ms` 500, input due at 1200 moves the clock to 1200; input due at 900 leaves
    // it at 1000, so time never runs backwards.
    if (auto ready = source->ready_at_ms()) until = std::min(until, std::max(*ready, now_));
  }
  now_ = until;
}

}  // namespace runtime
