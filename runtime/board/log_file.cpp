/*
 * Appends one stamped line to the log for each call, opening and closing the file each time, and
 * returns false when the line did not get there whole.
 */
#include "runtime/board/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

namespace runtime {

bool LogFile::write(std::int64_t now_ms, std::string_view text) const {
  std::time_t seconds = static_cast<std::time_t>(now_ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(stamp) + " node " + std::to_string(node_) + " ";
  auto append = [&](std::string_view part) {
    // Line breaks in the caller's name or the text become blanks, so one call cannot make several
    // log lines.
    for (char c : part) line += (c == '\n' || c == '\r') ? ' ' : c;
  };
  append(caller_);
  line += ": ";
  append(text);
  // Cut to one byte below the limit, which leaves room for the newline added next.
  if (line.size() > kLogLineMax - 1) line.resize(kLogLineMax - 1);
  line += '\n';
  // One write under O_APPEND: the lines of several nodes sharing one log never mix.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  bool closed = ::close(fd) == 0;
  return written == static_cast<ssize_t>(line.size()) && closed;
}

}  // namespace runtime
