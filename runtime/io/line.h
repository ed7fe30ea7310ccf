// The caller's line: bytes out, bytes in, and the carrier.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/clock.h"

namespace runtime {

class Line : public WaitSource {
 public:
  /// Sends bytes as they are; a failed write drops the carrier.
  virtual void write(std::string_view bytes) = 0;
  /// The next byte that has arrived, nullopt when none. Never blocks.
  virtual std::optional<std::uint8_t> read_byte() = 0;
  /// False once the line is lost.
  virtual bool carrier() = 0;
  /// Starts a file transfer program with the two descriptors given as its standard input and
  /// output, and returns once it has ended.
  using TransferRun = std::function<void(int in_fd, int out_fd)>;
  /// Runs a transfer on the line: a clean line hands over its own descriptors, one with a
  /// protocol of its own relays between the program and the caller. False, without running it,
  /// when no caller is on the line.
  virtual bool run_transfer(const TransferRun&) { return false; }
};

/// Output only: the sysop's console screen, or standard output of a headless run.
class OutputLine : public Line {
 public:
  explicit OutputLine(int out_fd) : out_fd_(out_fd) {}
  void write(std::string_view bytes) override;
  std::optional<std::uint8_t> read_byte() override { return std::nullopt; }
  bool carrier() override { return ok_; }

 private:
  int out_fd_;
  bool ok_ = true;
};

/// A door's line on descriptors: standard input and output, or a socket (both the same fd).
class FdLine : public Line {
 public:
  FdLine(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd), out_(out_fd) {}
  void write(std::string_view bytes) override;
  std::optional<std::uint8_t> read_byte() override;
  bool carrier() override;
  int wait_fd() const override { return lost_ ? -1 : in_fd_; }
  bool has_input() const override { return next_ < buffered_; }
  bool run_transfer(const TransferRun& run) override;

 private:
  int in_fd_;
  int out_fd_;
  OutputLine out_;
  bool lost_ = false;
  char buffer_[512];
  int buffered_ = 0;
  int next_ = 0;
};

/// Keys typed on a schedule of the program's clock; output goes to a sink as it is sent and
/// is not kept.
class ScriptedLine : public Line {
 public:
  struct Key {
    std::int64_t at_ms;  ///< clock time at which the key arrives
    std::string bytes;   ///< as the terminal sends it
  };
  using Sink = std::function<void(std::string_view)>;
  /// The carrier drops at `drop_at_ms`; output goes to `sink` (nowhere when it is empty).
  ScriptedLine(Clock& clock, std::vector<Key> keys, std::int64_t drop_at_ms, Sink sink = {});
  void write(std::string_view bytes) override;
  std::optional<std::uint8_t> read_byte() override;
  bool carrier() override { return clock_.now_ms() < drop_at_ms_; }
  std::optional<std::int64_t> ready_at_ms() const override;

 private:
  Clock& clock_;
  std::vector<Key> keys_;
  std::size_t key_ = 0;
  std::size_t byte_ = 0;
  const std::int64_t drop_at_ms_;
  Sink sink_;
};

/// Parses --keys TEXT: escapes \r \n \e \xHH \\; one key is a character, ESC [ with its
/// parameters and final byte, or ESC O and one byte; an ESC before anything else stands alone.
std::vector<std::string> parse_key_script(std::string_view text);

/// One key every half second from `start_ms` + 500.
std::vector<ScriptedLine::Key> schedule_keys(const std::vector<std::string>& keys,
                                             std::int64_t start_ms);

}  // namespace runtime
