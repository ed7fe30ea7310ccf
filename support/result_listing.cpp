#include "support/result_listing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace support {

namespace {

constexpr std::size_t kShortText = 48;    // shorter texts, line end counted, stay one line
constexpr std::size_t kSplitFrom = 25;    // a long text breaks at its first space from here
constexpr std::size_t kHardCut = 47;      // or, without one, after this many characters
constexpr std::size_t kNameWidth = 13;

// The pieces of the lines one call writes, gathered so that they reach the host in one write.
// Flushed explicitly, never on unwinding: the host's write may end the session by throwing.
struct Lines {
  host::HostFile* listing;
  char text[512];
  std::size_t length = 0;

  explicit Lines(host::HostFile* to) : listing(to) {}
  void flush() {
    if (length > 0) host::file_write(text, 1, length, listing);
    length = 0;
  }
};

// Inlined, so that the fixed pieces are copied without a call.
[[gnu::always_inline]] inline void put(Lines& out, std::string_view text) {
  if (out.length + text.size() > sizeof out.text) out.flush();
  if (text.size() > sizeof out.text) {
    host::file_write(text.data(), 1, text.size(), out.listing);
    return;
  }
  std::memcpy(out.text + out.length, text.data(), text.size());
  out.length += text.size();
}

// Every line the writer puts out ends with a line end, even where the area listing's had none.
[[gnu::always_inline]] inline void put_line(Lines& out, std::string_view text) {
  put(out, text);
  if (text.empty() || text.back() != '\n') put(out, "\n");
}

// A short text goes out whole; a long one becomes a line and a "+" line. The space it breaks at
// is dropped, and the second part is never split again.
void put_split(Lines& out, std::string_view text) {
  if (text.size() < kShortText) {
    put_line(out, text);
    return;
  }
  std::size_t space = text.find(' ', kSplitFrom);
  std::size_t first = space == std::string_view::npos ? kHardCut : space;
  std::size_t second = space == std::string_view::npos ? kHardCut : space + 1;
  put(out, text.substr(0, first));
  put(out, "\n+");
  put_line(out, text.substr(second));
}

bool ends_line(char c) { return c == '\0' || c == '\n'; }

// The two characters after the first "[", blanks where the line ends before them.
void put_bracket_field(Lines& out, std::string_view line) {
  std::size_t open = line.find('[');
  if (open == std::string_view::npos) {
    put(out, "[**] ");
    return;
  }
  char field[6] = {'[', ' ', ' ', ']', ' ', '\0'};
  for (std::size_t i = 1; i <= 2 && open + i < line.size() && !ends_line(line[open + i]); ++i) {
    field[i] = line[open + i];
  }
  put(out, std::string_view(field, 5));
}

// Two characters past the first "]", else just after the first space; never past the line end
// (only a line end before that place is looked for).
std::size_t description_start(std::string_view line, std::size_t first_space) {
  std::size_t close = line.find(']');
  std::size_t start = close == std::string_view::npos ? first_space + 1 : close + 2;
  start = std::min({start, line.substr(0, start).find('\n'), line.size()});
  while (start < line.size() && line[start] == ' ') ++start;
  return start;
}

// "\xfc" and the area number in five digits (every 16-bit number fits), then a blank.
void put_area_field(Lines& out, std::uint16_t area) {
  char field[7] = {'\xfc', '0', '0', '0', '0', '0', ' '};
  unsigned number = area;  // unsigned: division by ten is then a multiply and a shift
#pragma GCC unroll 5
  for (int digit = 5; digit >= 1; --digit, number /= 10) field[digit] = static_cast<char>('0' + number % 10);
  put(out, std::string_view(field, sizeof field));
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
  Lines out(listing);
  std::string_view text(line);
  std::size_t space = text.find(' ');
  if (space == std::string_view::npos) {
    put_line(out, text);
    out.flush();
    return;
  }
  char name[kNameWidth];
  std::memset(name, ' ', kNameWidth);
  std::memcpy(name, line, std::min(space, kNameWidth));
  put(out, std::string_view(name, kNameWidth));
  put_bracket_field(out, text);
  put_area_field(out, area);
  put_split(out, text.substr(description_start(text, space)));
  out.flush();
}

void write_continuation(host::HostFile* listing, const char* line) {
  Lines out(listing);
  put_split(out, line);
  out.flush();
}

void write_end_line(host::HostFile* listing, const char* end_text) { host::file_puts(end_text, listing); }

}  // namespace support
