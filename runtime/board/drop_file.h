// The drop files a BBS writes for a door: DOOR32.SYS and DOOR.SYS, told apart by content.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct DropFile {
  enum class Format { kDoor32, kDoorSys } format = Format::kDoor32;
  /// Where the caller is: standard input and output, or an inherited socket (both ways).
  enum class Line { kStdio, kSocket } line = Line::kStdio;
  int comm_type = 0;           ///< DOOR32.SYS line 1: 0 local, 1 serial, 2 telnet; DOOR.SYS: 0 for COM0, else 1
  int handle = -1;             ///< DOOR32.SYS line 2 as written, -1 when it names no descriptor
  std::string port;            ///< DOOR.SYS line 1 ("COM1:")
  std::string line_reason;     ///< how the line was chosen, for the log
  std::vector<std::string> names;  ///< the names the caller's record may be kept under, preferred first
  int node = 1;
  int security_level = 0;
  int minutes_left = 0;        ///< 0 or less: no time left, the session ends at once
  int baud = 0;                ///< DOOR32.SYS line 3, DOOR.SYS line 2; 0 when not given
  bool ansi = true;            ///< false: DOOR32.SYS emulation 0, DOOR.SYS graphics mode "NG"
};

/// Parses drop file text; nullopt with `error` when it is neither kind, lacks a field, or gives
/// a security level outside 0 to 65535 or a node outside 1 to 999.
/// The line is left on standard input and output; settle_line decides it.
std::optional<DropFile> parse_drop_file(std::string_view text, std::string& error);
/// Reads and parses a drop file and settles its line; nullopt with `error` when the path is no
/// readable regular file or its text is no drop file.
std::optional<DropFile> load_drop_file(const std::filesystem::path& path, std::string& error);

/// Decides the caller's line: a DOOR32.SYS handle (comm type 1 or 2) that is an open socket,
/// else standard input and output; sets `line` and `line_reason`.
void settle_line(DropFile& drop);

}  // namespace runtime
