/*
 * Turns one classified piece of the listing into coloured text on the page. rows_needed measures a
 * piece before anything is drawn, and render_listing_line then picks the drawing by the same kind.
 * Both must agree on when a text wraps, because the page filler reserves rows by the first and the
 * second moves next_row. Drawing an entry also fills the page table and sets the user's current
 * area to the entry's own. Drawing changes the line, so measuring has to come first.
 */
#include "filemenu/line_render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filemenu/entry_fields.h"
#include "filemenu/screen_text.h"
#include "host/data.h"
#include "support/file_name.h"
#include "support/listing_line.h"

namespace filemenu {

namespace {

// An offset into the listing line, not a screen column; the int constants further down are screen
// columns.
constexpr std::size_t kDescriptionColumn = 25;
constexpr std::size_t kOneRowLength = 48;  // a longer text goes on on a second row
constexpr std::size_t kFirstRowPart = 47;
constexpr std::size_t kOfflineKept = 18;   // name and bracket field of an offline entry
constexpr std::size_t kOfflineRest = 24;
constexpr int kBracketColumn = 29, kContinuationColumn = 33;
constexpr int kEntrySecondRowColumn = 39, kContinuationSecondRowColumn = 34;

// Leaves out the "+" that render_continuation removes, so that the measured length is the drawn
// one.
std::size_t continuation_length(const char* line) {
  std::size_t length = std::strlen(line);
  return length > 1 && line[1] == '+' ? length - 1 : length;
}

// Up to 48 bytes on this row; a longer text puts 47 here and the rest on the next page row.
void send_wrapped(BrowserPage& page, int column, const char* text, std::size_t length,
                  int second_row_column) {
  // 48 bytes stay on one row, while 49 are split into 47 and 2. The caller must have made sure
  // that a second row is free.
  if (length <= kOneRowLength) {
    send_clipped(column, text, length);
    return;
  }
  send_clipped(column, text, kFirstRowPart);
  ++page.next_row;
  host::term_goto(second_row_column, page.next_row + kFirstPageRow);
  column = second_row_column;
  send_clipped(column, text + kFirstRowPart, length - kFirstRowPart);
}

// From the line's first "[" through the first "]" after it; "[**] " when there is none.
void send_bracket_field(int& column, const char* line) {
  const char* open = std::strchr(line, '[');
  const char* close = open ? std::strchr(open, ']') : nullptr;
  if (!close) {
    send_clipped(column, "[**] ", 5);
    return;
  }
  send_clipped(column, open, static_cast<std::size_t>(close - open + 1));
  send_clipped(column, " ", 1);
}

// A path that does not fit or a file that is not found gives an all-zero result, so the date and
// size are then formatted from zeros.
host::FindData look_up(const char* folder, const char* name) {
  host::FindData found{};
  char path[256];
  if (!support::file_name_join(path, sizeof path, folder, name) || host::findfirst(path, &found, 0) != 0) {
    return {};
  }
  return found;
}

void render_entry(MenuRun& run, char* line) {
  const FileMenuConfig& config = run.config;
  BrowserPage& page = run.page;
  auto area = static_cast<std::uint16_t>(support::listing_line_area(line));
  // This changes the user record and is not undone here; whoever needs the area on screen must set
  // it again.
  host::user_set16(host::user, host::kUserCurrentArea, area);
  host::FileAreaRecord record{};
  if (host::file_area_read(area, record) == -1) record = {};
  char name[81] = {};
  // The name is copied before control bytes are blanked, so the lookup uses it as listed, cut at
  // the first blank or at 80 characters.
  std::memcpy(name, line, std::min(std::strcspn(line, " "), sizeof name - 1));
  host::FindData found = look_up(record.file_dir, name);
  blank_control_bytes(line);

  host::term_set_color(menu_color(config, MenuColor::kFileName));
  send_name_slot(name);
  host::term_set_color(menu_color(config, MenuColor::kFileDate));
  PageEntry& entry = page.entries[page.entry_count++];
  std::snprintf(entry.name, sizeof entry.name, "%.*s", static_cast<int>(sizeof entry.name - 1), name);
  entry.area = area;
  // Taken before send_wrapped can advance next_row, so it is the entry's first row.
  entry.row = page.next_row;
  char date[11];
  format_entry_date(found.date, host::user[host::kUserDateFormat] == host::kDayFirstDates, date);
  host::term_printf("%s", date);
  host::term_set_color(menu_color(config, MenuColor::kFileSize));
  char size[6];
  format_entry_size(found.size, size);
  host::term_printf("%s", size);
  host::term_set_color(menu_color(config, MenuColor::kBracketField));
  int column = kBracketColumn;
  send_bracket_field(column, line);
  host::term_set_color(menu_color(config, MenuColor::kDescription));
  // A line shorter than 25 characters gives an empty description instead of a pointer past its
  // end.
  const char* description = line + std::min(std::strlen(line), kDescriptionColumn);
  send_wrapped(page, column, description, std::strlen(description), kEntrySecondRowColumn);
}

void render_continuation(MenuRun& run, char* line) {
  line[0] = ' ';
  host::term_set_color(menu_color(run.config, MenuColor::kContinuation));
  if (line[1] == '+') {
    // The count takes in the terminator: " +abc" becomes "+abc", and the next line turns that into
    // " abc".
    std::memmove(line, line + 1, std::strlen(line));
    line[0] = ' ';
  }
  blank_control_bytes(line);
  // From column 2, where the page filler put the cursor, 31 to the right is column 33, the value
  // passed below.
  host::term_printf("\x1b[31C");
  send_wrapped(run.page, kContinuationColumn, line, std::strlen(line), kContinuationSecondRowColumn);
}

// Shown from column 1; a leading "!", "-" or ";" is not shown. An entry line whose file has
// gone keeps its name and bracket field and says so in red.
void render_other(MenuRun& run, char* line) {
  blank_control_bytes(line);
  std::size_t length = std::strlen(line);
  // The length test comes first, so that byte 18 is read only when the line has one.
  bool offline = length > kOfflineKept && static_cast<unsigned char>(line[kOfflineKept]) == 0xFC;
  std::size_t hidden = line[0] == '!' || line[0] == '-' || line[0] == ';' ? 1 : 0;
  host::term_set_color(menu_color(run.config, MenuColor::kOtherLine));
  host::term_printf("\r");
  int column = 1;
  if (!offline) {
    send_clipped(column, line + hidden, length - hidden);
    return;
  }
  send_clipped(column, line + hidden, kOfflineKept - hidden);
  host::term_printf("\x1b[31m");
  send_clipped(column, "{ *OFFLINE!* }", 14);
  host::term_printf("\x1b[36m");
  // Bytes 18 to 23 are replaced by the notice; the minimum keeps the remainder at zero for a line
  // that ends before byte 24.
  std::size_t rest = std::min(length, kOfflineRest);
  send_clipped(column, line + rest, length - rest);
}

}  // namespace

int rows_needed(std::int16_t kind, const char* line) {
  // An entry of 73 characters takes one row and one of 74 takes two, since the first 25 are not
  // description.
  if (kind == support::kLineEntry) return std::strlen(line) > kDescriptionColumn + kOneRowLength ? 2 : 1;
  if (kind == support::kLineContinuation) return continuation_length(line) > kOneRowLength ? 2 : 1;
  return 1;
}

void render_listing_line(MenuRun& run, std::int16_t kind, char* line) {
  if (kind == support::kLineEntry) render_entry(run, line);
  else if (kind == support::kLineContinuation) render_continuation(run, line);
  else render_other(run, line);
}

}  // namespace filemenu
