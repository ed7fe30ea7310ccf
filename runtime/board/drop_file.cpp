#include "runtime/board/drop_file.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

namespace runtime {

namespace {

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

std::optional<int> number(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end == begin) return std::nullopt;
  return value;
}

// Line numbers count from 1, as the drop file formats number them.
std::optional<DropFile> parse_door32(const std::vector<std::string>& lines, std::string& error) {
  if (lines.size() < 11) {
    error = "DOOR32.SYS has " + std::to_string(lines.size()) + " lines, 11 are needed";
    return std::nullopt;
  }
  auto type = number(lines[0]), handle = number(lines[1]), level = number(lines[7]),
       minutes = number(lines[8]), node = number(lines[10]);
  if (!type || *type < 0 || *type > 2 || !handle || !level || !minutes || !node || *node < 1) {
    error = "DOOR32.SYS: comm type, handle, security level, time left or node is not a number";
    return std::nullopt;
  }
  DropFile drop;
  drop.line = *type == 0 ? DropFile::Line::kLocal : DropFile::Line::kHandle;
  drop.handle = *handle;
  drop.user = lines[6].empty() ? lines[5] : lines[6];
  drop.security_level = *level;
  drop.minutes_left = *minutes;
  drop.node = *node;
  return drop;
}

std::optional<DropFile> parse_door_sys(const std::vector<std::string>& lines, std::string& error) {
  if (lines.size() < 19) {
    error = "DOOR.SYS has " + std::to_string(lines.size()) + " lines, at least 19 are needed";
    return std::nullopt;
  }
  auto node = number(lines[3]), level = number(lines[14]), minutes = number(lines[18]);
  if (!node || *node < 1 || !level || !minutes) {
    error = "DOOR.SYS: node, security level or minutes left is not a number";
    return std::nullopt;
  }
  DropFile drop;
  drop.line = lines[0].rfind("COM0", 0) == 0 ? DropFile::Line::kLocal : DropFile::Line::kStdio;
  drop.user = lines[9];
  drop.node = *node;
  drop.security_level = *level;
  drop.minutes_left = *minutes;
  return drop;
}

}  // namespace

std::optional<DropFile> parse_drop_file(std::string_view text, std::string& error) {
  std::vector<std::string> lines = lines_of(text);
  std::optional<DropFile> drop;
  if (!lines.empty() && lines[0].rfind("COM", 0) == 0) drop = parse_door_sys(lines, error);
  else if (!lines.empty() && number(lines[0])) drop = parse_door32(lines, error);
  else error = "neither DOOR32.SYS nor DOOR.SYS";
  if (drop && drop->user.empty()) {
    error = "the drop file names no caller";
    return std::nullopt;
  }
  return drop;
}

std::optional<DropFile> load_drop_file(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto drop = parse_drop_file(text, error);
  if (!drop) error = path.string() + ": " + error;
  return drop;
}

}  // namespace runtime
