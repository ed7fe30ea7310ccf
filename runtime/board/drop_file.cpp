/*
 * Reads the file a BBS leaves for a door and turns it into a DropFile. The text is cut into lines,
 * the first line decides between the two formats, and the parser for that format picks its fields
 * by position. A file with too few lines, a required number that does not parse, a level or node
 * out of range, or no caller name yields nullopt and an error. Loading from disk then also decides
 * whether the caller is reached through an inherited socket, which parsing alone does not touch.
 */
#include "runtime/board/drop_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace runtime {

namespace {

// Blank lines are kept, because the parsers find fields by line position. "a\r\n\r\nb" gives "a",
// "" and "b"; a newline at the very end adds no further line.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// Reads the number at the start of the text and ignores what follows, so "60 min" gives 60. Empty
// text, a leading tab or plus sign, and a value too large for Number all give nullopt.
template <typename Number = int>
std::optional<Number> number(const std::string& text) {
  Number value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end == begin) return std::nullopt;
  return value;
}

// The host keeps the level in 16 bits and names a node's result listing with three digits:
// a number outside these ranges would stand for another level or node.
constexpr int kLevelMax = 65535;
constexpr int kNodeMax = 999;

// Empty when the drop file's level and node are in range, else what is wrong.
std::string range_problem(const char* format, int level, int node) {
  if (level < 0 || level > kLevelMax) {
    return std::string(format) + ": security level " + std::to_string(level) + " is out of range (0 to " +
           std::to_string(kLevelMax) + ")";
  }
  if (node < 1 || node > kNodeMax) {
    return std::string(format) + ": node " + std::to_string(node) + " is out of range (1 to " +
           std::to_string(kNodeMax) + ")";
  }
  return {};
}

// Compares with the first name only, which is enough because each parser adds two names at most.
// The order of the calls is the order of preference.
void add_name(std::vector<std::string>& names, std::string name) {
  if (!name.empty() && (names.empty() || names.front() != name)) names.push_back(std::move(name));
}

// Line numbers count from 1, as the drop file formats number them.
std::optional<DropFile> parse_door32(const std::vector<std::string>& lines, std::string& error) {
  if (lines.size() < 11) {
    error = "DOOR32.SYS has " + std::to_string(lines.size()) + " lines, 11 are needed";
    return std::nullopt;
  }
  auto type = number(lines[0]), level = number(lines[7]), minutes = number(lines[8]), node = number(lines[10]);
  // Read as long long because 4294967295 does not fit an int and would be refused as no number at
  // all.
  auto handle = number<long long>(lines[1]);
  if (!type || *type < 0 || *type > 2 || !handle || !level || !minutes || !node) {
    error = "DOOR32.SYS: comm type, handle, security level, time left or node is not a number";
    return std::nullopt;
  }
  // The assignment also empties error when both values are in range, so a text left from earlier
  // does not survive a good parse.
  if (error = range_problem("DOOR32.SYS", *level, *node); !error.empty()) return std::nullopt;
  DropFile drop;
  drop.format = DropFile::Format::kDoor32;
  drop.comm_type = *type;
  // A handle written unsigned (4294967295 for -1) or otherwise out of range names no descriptor.
  drop.handle = *handle >= 0 && *handle <= INT_MAX ? static_cast<int>(*handle) : -1;
  drop.baud = number(lines[2]).value_or(0);
  add_name(drop.names, trimmed(lines[6]));
  add_name(drop.names, trimmed(lines[5]));
  drop.security_level = *level;
  // WWIV writes the seconds left on the minutes line.
  drop.minutes_left = lines[3].starts_with("WWIV ") ? *minutes / 60 : *minutes;
  // Only a readable 0 switches ANSI off; a blank or unreadable emulation line leaves it on.
  auto emulation = number(lines[9]);
  drop.ansi = !emulation || *emulation != 0;
  drop.node = *node;
  return drop;
}

std::optional<DropFile> parse_door_sys(const std::vector<std::string>& lines, std::string& error) {
  if (lines.size() < 19) {
    error = "DOOR.SYS has " + std::to_string(lines.size()) + " lines, at least 19 are needed";
    return std::nullopt;
  }
  auto node = number(lines[3]), level = number(lines[14]), minutes = number(lines[18]);
  if (!node || !level || !minutes) {
    error = "DOOR.SYS: node, security level or minutes left is not a number";
    return std::nullopt;
  }
  if (error = range_problem("DOOR.SYS", *level, *node); !error.empty()) return std::nullopt;
  DropFile drop;
  drop.format = DropFile::Format::kDoorSys;
  drop.port = trimmed(lines[0]);
  // This format has no comm type line, so one is derived from the port: "COM0:" gives 0, "COM1:"
  // gives 1.
  drop.comm_type = drop.port.starts_with("COM0") ? 0 : 1;
  drop.baud = number(lines[1]).value_or(0);
  drop.node = *node;
  drop.security_level = *level;
  drop.minutes_left = *minutes;
  drop.ansi = lines.size() < 20 || trimmed(lines[19]) != "NG";
  std::string real_name = trimmed(lines[9]);
  std::string alias = lines.size() >= 36 ? trimmed(lines[35]) : "";
  // Synchronet writes its 8-character chat handle there, cut from the alias it puts on line 10
  // (and on DOOR32.SYS line 7): that cut name is only the second choice.
  bool cut_handle = alias.size() == 8 && real_name.size() > 8 && real_name.starts_with(alias);
  add_name(drop.names, cut_handle ? real_name : alias);
  add_name(drop.names, cut_handle ? alias : real_name);
  return drop;
}

// fstat fails on a number that is not an open descriptor, so a stale handle gives false just as a
// plain file or a terminal does.
bool is_open_socket(int fd) {
  struct stat st {};
  return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// The whole file, or nullopt with `error` when the path is no regular file that can be read.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // The kind is checked before fopen, because opening a FIFO for reading would wait for a writer.
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = "no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    error = "a folder, not a drop file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get())) text.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart, and
  // without it a partly read file would pass as whole.
  if (std::ferror(in.get())) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<DropFile> parse_drop_file(std::string_view text, std::string& error) {
  std::vector<std::string> lines = lines_of(text);
  std::optional<DropFile> drop;
  // The "COM" test comes first; a first line that starts with a number instead means DOOR32.SYS.
  if (!lines.empty() && lines[0].rfind("COM", 0) == 0) drop = parse_door_sys(lines, error);
  else if (!lines.empty() && number(lines[0])) drop = parse_door32(lines, error);
  else error = "neither DOOR32.SYS nor DOOR.SYS";
  if (drop && drop->names.empty()) {
    error = "the drop file names no caller";
    return std::nullopt;
  }
  return drop;
}

// Starts from standard input and output, and changes that only for a DOOR32.SYS handle that proves
// to be an open socket. Comm type 0 never looks at the handle. It inspects this process's own
// descriptors, so the answer holds only in the process that inherited them.
void settle_line(DropFile& drop) {
  drop.line = DropFile::Line::kStdio;
  const std::string stdio = "standard input and output (";
  if (drop.format == DropFile::Format::kDoorSys) {
    drop.line_reason = stdio + "DOOR.SYS port " + drop.port + ")";
    return;
  }
  std::string comm = "DOOR32.SYS comm type " + std::to_string(drop.comm_type);
  if (drop.comm_type == 0) {
    drop.line_reason = stdio + comm + ")";
  } else if (is_open_socket(drop.handle)) {
    drop.line = DropFile::Line::kSocket;
    drop.line_reason = "socket " + std::to_string(drop.handle) + " (" + comm + ")";
  } else {
    drop.line_reason = stdio + comm + " names handle " + std::to_string(drop.handle) + ", no open socket)";
  }
}

std::optional<DropFile> load_drop_file(const std::filesystem::path& path, std::string& error) {
  std::optional<std::string> text = read_regular_file(path, error);
  std::optional<DropFile> drop;
  if (text) drop = parse_drop_file(*text, error);
  if (!drop) {
    // Covers both failures, reading and parsing, so either message starts with the path.
    error = path.string() + ": " + error;
    return std::nullopt;
  }
  settle_line(*drop);
  return drop;
}

}  // namespace runtime
