// The host's log: one line per entry, with date, time, node and caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace runtime {

class LogFile {
 public:
  LogFile(std::filesystem::path path, int node, std::string caller)
      : path_(std::move(path)), node_(node), caller_(std::move(caller)) {}
  /// Appends "YYYY-MM-DD HH:MM:SS node N CALLER: text"; line ends inside the text become blanks.
  /// Returns false when the log cannot be written.
  bool write(std::int64_t now_ms, std::string_view text) const;

 private:
  std::filesystem::path path_;
  int node_;
  std::string caller_;
};

}  // namespace runtime
