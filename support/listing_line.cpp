#include "support/listing_line.h"

#include <cstdlib>
#include <string_view>

#include "host/data.h"
#include "host/files.h"
#include "support/file_name.h"

namespace support {

namespace {

constexpr std::size_t kTokenMax = 80;
// Columns 19 to 23 of a result listing line hold the area of its entry.
constexpr std::size_t kAreaColumn = 19;
constexpr std::size_t kAreaWidth = 5;

// The folder a look-up searches; `readable` is false when the area's record could not be read.
struct LookUpArea {
  host::FileAreaRecord record;
  bool readable;
};

LookUpArea read_area(int area) {
  LookUpArea found{};
  found.readable = host::file_area_read(area, found.record) != -1;
  return found;
}

// Entry when the file named before the line's first blank is in the area's folder. A token
// too long for its buffer or holding path characters names no file.
std::int16_t look_up(const LookUpArea& area, std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank > kTokenMax || !area.readable) return kLineOther;
  char token[kTokenMax + 1];
  token[line.copy(token, blank)] = '\0';
  char path[sizeof area.record.file_dir + kTokenMax];
  if (!file_name_join(path, sizeof path, area.record.file_dir, token)) return kLineOther;
  host::FindData found;
  return host::findfirst(path, &found, 0) == 0 ? kLineEntry : kLineOther;
}

std::int16_t blank_line_kind(const char* text) {
  return continues_entry(text, std::string_view::npos) ? kLineContinuation : kLineOther;
}

char first_character(std::string_view line) { return line.empty() ? '\0' : line[0]; }

bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

int listing_line_area(const char* text) {
  const std::string_view line(text);
  char digits[kAreaWidth + 1] = {};
  if (line.size() > kAreaColumn) line.substr(kAreaColumn, kAreaWidth).copy(digits, kAreaWidth);
  return std::atoi(digits);
}

// A search classifies every line it reads: only a look-up measures the whole line.
std::int16_t classify_listing_line(const char* text) {
  const char first = text[0];
  if (first == ' ') return blank_line_kind(text);
  if (first == '+') return kLineContinuation;
  if (first == '\0' || is_one_of(first, ";.\n\r-")) return kLineOther;
  // Only a look-up needs the area's record; reading it has no other effect.
  if (first == '!') return look_up(read_area(host::user_get16(host::user, host::kUserCurrentArea)), text);
  return kLineEntry;
}

std::int16_t menu_classify_listing_line(const char* text) {
  const std::string_view line(text);
  const int area_number = listing_line_area(text);
  host::user_set16(host::user, host::kUserCurrentArea, static_cast<std::uint16_t>(area_number));
  const char first = first_character(line);
  if (first == ' ') return blank_line_kind(text);
  if (first == '+') return kLineContinuation;
  if (line.size() < 2 || is_one_of(first, "\n\r-;")) return kLineOther;
  return look_up(read_area(area_number), line);
}

}  // namespace support
