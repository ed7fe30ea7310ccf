// The host's log: one line per entry, with date and time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace runtime {

class LogFile {
 public:
  LogFile(std::filesystem::path path, int node) : path_(std::move(path)), node_(node) {}
  /// Appends "YYYY-MM-DD HH:MM:SS node N  text"; line ends inside the text become blanks.
  /// Returns false when the log cannot be written.
  bool write(std::int64_t now_ms, std::string_view text) const;

 private:
  std::filesystem::path path_;
  int node_;
};

}  // namespace runtime
