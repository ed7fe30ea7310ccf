#include "runtime/board/log_file.h"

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
    for (char c : part) line += (c == '\n' || c == '\r') ? ' ' : c;
  };
  append(caller_);
  line += ": ";
  append(text);
  line += '\n';
  // O_APPEND keeps the lines of several nodes whole when they share one log.
  std::FILE* out = std::fopen(path_.c_str(), "a");
  if (!out) return false;
  bool ok = std::fputs(line.c_str(), out) >= 0;
  return (std::fclose(out) == 0) && ok;
}

}  // namespace runtime
