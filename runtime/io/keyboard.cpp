/*
 * Turns scheduled keys or a terminal's raw bytes into local key codes. On the console, bytes pass
 * through an optional UTF-8 conversion, then an escape-sequence decoder, into a queue from which
 * keys are taken one at a time. The decoder has no sense of time, so the console code must flush
 * it when no more bytes follow; that is how a lone ESC becomes a key.
 */
#include "runtime/io/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/terminal.h"

namespace runtime {

std::optional<std::uint16_t> ScriptedKeyboard::read_key() {
  // Only the next key is looked at, so the schedule must be in ascending time: a key due earlier
  // but listed later waits its turn.
  if (next_ >= keys_.size() || keys_[next_].at_ms > clock_.now_ms()) return std::nullopt;
  return keys_[next_++].code;
}

std::optional<std::int64_t> ScriptedKeyboard::ready_at_ms() const {
  if (next_ >= keys_.size()) return std::nullopt;
  return keys_[next_].at_ms;
}

namespace {

// The scan code a VT or xterm sequence stands for, 0 when it is none we know.
std::uint16_t scan_code_of(const std::string& seq) {
  struct Entry {
    const char* sequence;
    std::uint16_t code;
  };
  static constexpr Entry kTable[] = {
      {"\x1b[A", host::kScanUp},      {"\x1b[B", host::kScanDown},   {"\x1b[C", host::kScanRight},
      {"\x1b[D", host::kScanLeft},    {"\x1bOA", host::kScanUp},     {"\x1bOB", host::kScanDown},
      {"\x1bOC", host::kScanRight},   {"\x1bOD", host::kScanLeft},   {"\x1b[H", host::kScanHome},
      {"\x1b[F", host::kScanEnd},     {"\x1bOH", host::kScanHome},   {"\x1bOF", host::kScanEnd},
      {"\x1b[1~", host::kScanHome},   {"\x1b[4~", host::kScanEnd},   {"\x1b[7~", host::kScanHome},
      {"\x1b[8~", host::kScanEnd},    {"\x1b[2~", host::kScanInsert}, {"\x1b[3~", host::kScanDelete},
      {"\x1bk", host::kScanAltK},     {"\x1bK", host::kScanAltK},
      {"\x1b[5~", host::kScanPageUp}, {"\x1b[6~", host::kScanPageDown},
      {"\x1bOP", host::kScanF1},      {"\x1b[11~", host::kScanF1},
  };
  for (const Entry& e : kTable) {
    if (seq == e.sequence) return e.code;
  }
  return 0;
}

bool sequence_complete(const std::string& seq) {
  // ESC alone may still be the start of a longer sequence.
  if (seq.size() < 2) return false;
  if (seq[1] == '[') {
    unsigned char last = static_cast<unsigned char>(seq.back());
    // '[' itself lies in the final-byte range, so without the size test "ESC [" would count as
    // complete. In "ESC [ 5 ~" the '5' (0x35) is below the range and '~' (0x7E) ends it.
    return seq.size() > 2 && last >= 0x40 && last <= 0x7E;
  }
  if (seq[1] == 'O') return seq.size() == 3;
  return true;  // ESC and one character: an Alt key
}

}  // namespace

// Bytes outside a sequence come back at once as keys; those after an ESC are held until the
// sequence is complete, and an unknown one is swallowed whole so that its tail does not appear as
// typed characters.
std::vector<std::uint16_t> TerminalKeyDecoder::feed(std::uint8_t byte) {
  if (sequence_.empty()) {
    if (byte == 0x1B) {
      sequence_ += '\x1b';
      return {};
    }
    // Terminals commonly send DEL for the Backspace key; the local code for it is 8.
    return {static_cast<std::uint16_t>(byte == 0x7F ? 8 : byte)};
  }
  if (byte == 0x1B) {
    // A new ESC cuts off the pending sequence: ESC ESC yields one ESC key and leaves the second
    // pending, while an unfinished "ESC [" is dropped.
    std::vector<std::uint16_t> keys = flush();
    sequence_ += '\x1b';
    return keys;
  }
  sequence_ += static_cast<char>(byte);
  if (!sequence_complete(sequence_)) return {};
  std::uint16_t code = scan_code_of(sequence_);
  sequence_.clear();
  if (code) return {code};
  return {};  // a sequence for a key the modules have no use for
}

std::vector<std::uint16_t> TerminalKeyDecoder::flush() {
  std::vector<std::uint16_t> keys;
  if (sequence_ == "\x1b") keys.push_back(0x1B);
  sequence_.clear();
  return keys;
}

// Reads byte by byte and stops once a key is complete, leaving later bytes in the descriptor where
// poll() still sees them.
void ConsoleKeyboard::fill() {
  for (;;) {
    pollfd fd{fd_, POLLIN, 0};
    // A terminal sends a sequence in one burst; wait briefly so a lone ESC is told apart.
    int timeout = decoder_.pending() ? 30 : 0;
    if (::poll(&fd, 1, timeout) <= 0) break;
    std::uint8_t byte;
    ssize_t n = ::read(fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Keys already queued are still handed out after this; only further reading stops.
      closed_ = true;
      break;
    }
    if (utf8_) {
      auto converted = utf8_decoder_.feed(byte);
      if (!converted) continue;  // the rest of the character is still to come
      byte = *converted;
    }
    for (std::uint16_t key : decoder_.feed(byte)) keys_.push_back(key);
    if (!decoder_.pending()) break;
  }
  // Reached with a sequence pending when the 30 ms ran out or input ended; otherwise the decoder
  // is empty and this adds nothing.
  for (std::uint16_t key : decoder_.flush()) keys_.push_back(key);
}

std::optional<std::uint16_t> ConsoleKeyboard::read_key() {
  // The queue is emptied before more is read, so keys keep their order.
  if (keys_.empty() && !closed_) fill();
  if (keys_.empty()) return std::nullopt;
  std::uint16_t key = keys_.front();
  keys_.erase(keys_.begin());
  return key;
}

}  // namespace runtime
