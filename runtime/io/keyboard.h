// The sysop's local keyboard: keys as the host hands them to a kind-6 hook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/io/clock.h"
#include "runtime/screen/cp437.h"

namespace runtime {

class Keyboard : public WaitSource {
 public:
  /// The next local key: a character, or a BIOS scan code times 256; nullopt when none.
  virtual std::optional<std::uint16_t> read_key() = 0;
  /// True once the keyboard can give no more keys (end of input).
  virtual bool closed() const = 0;
  /// True once the console behind it is gone (end of input, the terminal closed): the
  /// session then ends, whatever the module does. A scripted keyboard that ran out is not.
  virtual bool console_gone() const { return false; }
};

/// Local keys on a schedule of the program's clock.
class ScriptedKeyboard : public Keyboard {
 public:
  struct Key {
    std::int64_t at_ms;
    std::uint16_t code;
  };
  ScriptedKeyboard(Clock& clock, std::vector<Key> keys) : clock_(clock), keys_(std::move(keys)) {}
  std::optional<std::uint16_t> read_key() override;
  bool closed() const override { return next_ >= keys_.size(); }
  std::optional<std::int64_t> ready_at_ms() const override;

 private:
  Clock& clock_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

/// Turns the byte sequences a terminal sends into local key codes: cursor and editing keys
/// become scan codes, Alt-K (ESC k) 0x2500, Backspace 8, a lone ESC 0x1B.
class TerminalKeyDecoder {
 public:
  /// Feeds one byte; returns the keys it completes.
  std::vector<std::uint16_t> feed(std::uint8_t byte);
  /// Ends a pending sequence (no more bytes came): a lone ESC is a key of its own.
  std::vector<std::uint16_t> flush();
  bool pending() const { return !sequence_.empty(); }

 private:
  std::string sequence_;
};

/// The console's keyboard on a terminal descriptor (raw mode is the caller's); with `utf8`
/// the terminal's characters become code page 437.
class ConsoleKeyboard : public Keyboard {
 public:
  ConsoleKeyboard(int fd, bool utf8) : fd_(fd), utf8_(utf8) {}
  std::optional<std::uint16_t> read_key() override;
  bool closed() const override { return closed_; }
  bool console_gone() const override { return closed_; }
  int wait_fd() const override { return closed_ ? -1 : fd_; }
  bool has_input() const override { return !keys_.empty(); }

 private:
  void fill();
  int fd_;
  bool utf8_;
  bool closed_ = false;
  Utf8ToCp437 utf8_decoder_;
  TerminalKeyDecoder decoder_;
  std::vector<std::uint16_t> keys_;
};

}  // namespace runtime
