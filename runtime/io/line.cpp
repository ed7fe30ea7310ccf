/*
 * Carries bytes to and from a caller, over descriptors or from a timed script, and tracks whether
 * the caller is still there. On descriptors a loss is final: a failed write, end of input or a
 * hang-up sets a flag that is not cleared, yet bytes already buffered can still be read. For
 * scripted lines, key text is first parsed into separate keys, which are then given arrival times
 * that the line compares with the program's clock.
 */
#include "runtime/io/line.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace runtime {

namespace {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A hung-up pseudo-terminal or socket also polls readable: only bytes still to be read (keys
// typed before the hang-up) keep the line up until they are taken.
bool bytes_waiting(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 && count > 0;
}

}  // namespace

void OutputLine::write(std::string_view bytes) {
  // After one failure later writes are dropped, so a dead descriptor is not tried again.
  if (ok_ && !write_all(out_fd_, bytes)) ok_ = false;
}

void FdLine::write(std::string_view bytes) {
  if (lost_) return;
  out_.write(bytes);
  // The output side's failure is copied here, so that reading, waiting and carrier() all see the
  // loss.
  if (!out_.carrier()) lost_ = true;
}

std::optional<std::uint8_t> FdLine::read_byte() {
  // Buffered bytes come before the check for a lost line, so keys typed before the hang-up still
  // arrive.
  if (next_ < buffered_) return static_cast<std::uint8_t>(buffer_[next_++]);
  if (lost_) return std::nullopt;
  pollfd fd{in_fd_, POLLIN, 0};
  if (::poll(&fd, 1, 0) <= 0) return std::nullopt;
  ssize_t n = ::read(in_fd_, buffer_, sizeof buffer_);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
  if (n <= 0) {
    lost_ = true;  // end of input or a read error: the caller hung up
    return std::nullopt;
  }
  buffered_ = static_cast<int>(n);
  // Byte 0 is returned right away, so the next read starts at 1.
  next_ = 1;
  return static_cast<std::uint8_t>(buffer_[0]);
}

bool FdLine::carrier() {
  // Unread bytes in the buffer keep the carrier up; the descriptor is asked only when they are
  // used up.
  if (!lost_ && next_ >= buffered_) {
    // Notice a hang-up even when the module never reads.
    pollfd fd{in_fd_, POLLIN, 0};
    if (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !bytes_waiting(in_fd_)) {
      lost_ = true;
    }
  }
  return !lost_;
}

ScriptedLine::ScriptedLine(Clock& clock, std::vector<Key> keys, std::int64_t drop_at_ms,
                           int echo_fd)
    : clock_(clock), keys_(std::move(keys)), drop_at_ms_(drop_at_ms), echo_fd_(echo_fd) {}

void ScriptedLine::write(std::string_view bytes) {
  output_.append(bytes);
  if (echo_fd_ >= 0) write_all(echo_fd_, bytes);
}

std::optional<std::uint8_t> ScriptedLine::read_byte() {
  // Keys are taken strictly in list order, so their times must ascend.
  if (key_ >= keys_.size() || keys_[key_].at_ms > clock_.now_ms()) return std::nullopt;
  const std::string& bytes = keys_[key_].bytes;
  auto byte = static_cast<std::uint8_t>(bytes[byte_++]);
  // A key of several bytes, such as a cursor sequence, arrives whole at one clock time, one byte
  // for each call.
  if (byte_ >= bytes.size()) {
    ++key_;
    byte_ = 0;
  }
  return byte;
}

std::optional<std::int64_t> ScriptedLine::ready_at_ms() const {
  if (key_ < keys_.size()) return keys_[key_].at_ms;
  if (clock_.now_ms() < drop_at_ms_) return drop_at_ms_;  // a wait also ends when the line drops
  return std::nullopt;
}

// Works in two passes: escapes become bytes first, and only then are the bytes cut into keys, so
// an ESC written as \e or \x1b can begin a sequence with the characters after it.
std::vector<std::string> parse_key_script(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end has nothing to escape and stands for itself.
    if (c != '\\' || i + 1 >= text.size()) {
      bytes += c;
      continue;
    }
    char e = text[++i];
    if (e == 'r') bytes += '\r';
    else if (e == 'n') bytes += '\n';
    else if (e == 'e') bytes += '\x1b';
    else if (e == 'x' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
             std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      // Both digits were checked above, so stoi() cannot throw: \x41 gives 'A'. With fewer than
      // two hex digits the 'x' is kept as a plain character.
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += e;  // "\\" and any other escaped character stand for themselves
    }
  }
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t end = i + 1;
    if (bytes[i] == '\x1b' && end < bytes.size() && bytes[end] == '[') {
      ++end;
      // For ESC [ 5 ~ this passes over the '5' and stops at '~', which the step below adds, making
      // one key of four bytes.
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
             static_cast<unsigned char>(bytes[end]) <= 0x3F) {
        ++end;  // parameter bytes
      }
      // Text that ends inside a sequence still gives a key, made of the bytes there are.
      if (end < bytes.size()) ++end;  // final byte
    } else if (bytes[i] == '\x1b' && end + 1 < bytes.size() && bytes[end] == 'O') {
      end += 2;
    }
    // Each pass takes at least one byte, so the loop ends and no key is empty.
    keys.push_back(bytes.substr(i, end - i));
    i = end;
  }
  return keys;
}

std::vector<ScriptedLine::Key> schedule_keys(const std::vector<std::string>& keys,
                                             std::int64_t start_ms) {
  std::vector<ScriptedLine::Key> scheduled;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // With a start of 1000 the keys arrive at 1500, 2000 and 2500.
    scheduled.push_back({start_ms + 500 * static_cast<std::int64_t>(i + 1), keys[i]});
  }
  return scheduled;
}

}  // namespace runtime
