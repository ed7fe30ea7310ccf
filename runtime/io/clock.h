// The clock and the waiting behind every host service that waits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace runtime {

/// Something the runtime waits on: a real descriptor, or a scripted source that knows when
/// its next input is due.
class WaitSource {
 public:
  virtual ~WaitSource() = default;
  /// The descriptor to poll, -1 when there is none (scripted, or closed).
  virtual int wait_fd() const { return -1; }
  /// Scripted sources: the clock time at which input is next ready, nullopt when never.
  virtual std::optional<std::int64_t> ready_at_ms() const { return std::nullopt; }
  /// True when input is already held and a wait must not block.
  virtual bool has_input() const { return false; }
};

/// Milliseconds since 1970, and a way to wait for input with a timeout.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() const = 0;
  /// Returns once one of the sources has input or `ms` have passed.
  virtual void wait(std::int64_t ms, std::span<WaitSource* const> sources) = 0;
};

/// The wall clock; waiting blocks in poll().
class RealClock : public Clock {
 public:
  std::int64_t now_ms() const override;
  void wait(std::int64_t ms, std::span<WaitSource* const> sources) override;
};

/// A clock that moves only while the program waits, and then without real delay.
class ScriptedClock : public Clock {
 public:
  explicit ScriptedClock(std::int64_t start_ms) : now_(start_ms), start_(start_ms) {}
  std::int64_t now_ms() const override { return now_; }
  void wait(std::int64_t ms, std::span<WaitSource* const> sources) override;
  /// Time waited since the start.
  std::int64_t elapsed_ms() const { return now_ - start_; }

 private:
  std::int64_t now_;
  std::int64_t start_;
};

}  // namespace runtime
