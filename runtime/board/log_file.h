// The host's log: one line per entry, with date, time, node and caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace runtime {

/// The longest log line, its line end included; a longer entry is cut. Lines up to this size
/// go out in one write, which keeps them whole when several nodes append at once.
inline constexpr std::size_t kLogLineMax = 4000;

class LogFile {
 public:
  LogFile(std::filesystem::path path, int node, std::string caller)
      : path_(std::move(path)), node_(node), caller_(std::move(caller)) {}
  /// Appends "YYYY-MM-DD HH:MM:SS node N CALLER: text"; line ends inside the text become blanks,
  /// and the line is cut to kLogLineMax.
  /// Returns false when the log cannot be written.
  bool write(std::int64_t now_ms, std::string_view text) const;

 private:
  std::filesystem::path path_;
  int node_;
  std::string caller_;
};

}  // namespace runtime
