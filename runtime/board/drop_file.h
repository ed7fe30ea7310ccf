// The drop files a BBS writes for a door: DOOR32.SYS and DOOR.SYS, told apart by content.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct DropFile {
  enum class Line { kLocal, kStdio, kHandle } line = Line::kStdio;
  int handle = -1;             ///< DOOR32.SYS: the inherited socket or comm descriptor
  std::string user;            ///< the alias, else the real name
  int node = 1;
  int security_level = 0;
  int minutes_left = 0;        ///< 0: no limit given
};

/// Parses drop file text; nullopt with `error` when it is neither kind or lacks a field.
std::optional<DropFile> parse_drop_file(std::string_view text, std::string& error);
/// Reads and parses a drop file.
std::optional<DropFile> load_drop_file(const std::filesystem::path& path, std::string& error);

}  // namespace runtime
