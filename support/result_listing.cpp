#include "support/result_listing.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace support {

namespace {

constexpr std::size_t kShortText = 48;    // shorter texts, line end counted, stay one line
constexpr std::size_t kSplitFrom = 25;    // a long text breaks at its first space from here
constexpr std::size_t kHardCut = 47;      // or, without one, after this many characters
constexpr std::size_t kNameWidth = 13;

void put(host::HostFile* listing, std::string_view text) {
  host::file_write(text.data(), 1, text.size(), listing);
}

// Every line the writer puts out ends with a line end, even where the area listing's had none.
void put_line(host::HostFile* listing, std::string_view text) {
  put(listing, text);
  if (text.empty() || text.back() != '\n') put(listing, "\n");
}

// A short text goes out whole; a long one becomes a line and a "+" line. The space it breaks at
// is dropped, and the second part is never split again.
void put_split(host::HostFile* listing, std::string_view text) {
  if (text.size() < kShortText) {
    put_line(listing, text);
    return;
  }
  std::size_t space = text.find(' ', kSplitFrom);
  std::size_t first = space == std::string_view::npos ? kHardCut : space;
  std::size_t second = space == std::string_view::npos ? kHardCut : space + 1;
  put(listing, text.substr(0, first));
  put(listing, "\n+");
  put_line(listing, text.substr(second));
}

bool ends_line(char c) { return c == '\0' || c == '\n'; }

// The two characters after the first "[", blanks where the line ends before them.
void put_bracket_field(host::HostFile* listing, std::string_view line) {
  std::size_t open = line.find('[');
  if (open == std::string_view::npos) {
    put(listing, "[**] ");
    return;
  }
  char field[6] = {'[', ' ', ' ', ']', ' ', '\0'};
  for (std::size_t i = 1; i <= 2 && open + i < line.size() && !ends_line(line[open + i]); ++i) {
    field[i] = line[open + i];
  }
  put(listing, field);
}

// Two characters past the first "]", else just after the first space; never past the line end.
std::size_t description_start(std::string_view line, std::size_t first_space) {
  std::size_t end = std::min(line.find('\n'), line.size());
  std::size_t close = line.find(']');
  std::size_t start = close == std::string_view::npos ? first_space + 1 : close + 2;
  start = std::min(start, end);
  while (start < line.size() && line[start] == ' ') ++start;
  return start;
}

}  // namespace

host::HostFile* open_result_listing(std::uint16_t node) {
  char path[32];
  std::snprintf(path, sizeof path, "c:\\quilmar.%d", node);
  return host::file_open(path, "wt");
}

void write_area_header(host::HostFile* listing, const char* area_name) {
  host::file_printf(listing, "\n! \a[ %s \a]\n+\n", area_name);
}

void write_entry(host::HostFile* listing, const char* line, std::uint16_t area) {
  std::string_view text(line);
  std::size_t space = text.find(' ');
  if (space == std::string_view::npos) {
    put_line(listing, text);
    return;
  }
  host::file_printf(listing, "%-13.*s", static_cast<int>(std::min(space, kNameWidth)), line);
  put_bracket_field(listing, text);
  host::file_printf(listing, "\xfc%.5d ", area);
  put_split(listing, text.substr(description_start(text, space)));
}

void write_continuation(host::HostFile* listing, const char* line) { put_split(listing, line); }

void write_end_line(host::HostFile* listing, const char* end_text) { host::file_puts(end_text, listing); }

}  // namespace support
