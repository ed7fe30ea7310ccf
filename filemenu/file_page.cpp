/*
 * Collects everything about the file under the cursor as rows in memory, then shows them one
 * screen at a time. page_rows sets the order: name, area, date and size, the description read
 * again from the listing, and the archive's contents if the file is present and has an archive
 * extension. The add_ helpers all end in add_row, and draw_row puts a finished row on the screen.
 * The page must have an entry under the cursor, and building the rows moves the read position of
 * run.listing.
 */
#include "filemenu/file_page.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "filemenu/browser_texts.h"
#include "filemenu/entry_fields.h"
#include "filemenu/help_screen.h"
#include "filemenu/screen_text.h"
#include "host/data.h"
#include "host/files.h"
#include "support/ascii_case.h"
#include "support/file_name.h"
#include "support/listing_line.h"
#include "support/menu_screen.h"

namespace filemenu {

namespace {

using support::kFirstPageRow;
using support::kPageRows;

constexpr int kLabelColumn = 3, kValueColumn = 14, kTextColumn = 5;
// Offset in an entry's listing line at which its description begins.
constexpr std::size_t kDescriptionColumn = 25;
constexpr int kLineSize = 1024;  // a description line is read whole up to this

/// One row of the page: an optional label and a text, each in its colour line.
struct PageRow {
  char label[16];
  char text[kLastColumn];
  MenuColor label_colour;
  MenuColor text_colour;
  std::uint8_t text_column;
};

using Rows = std::vector<PageRow>;

// Label and text are copied and cut to the row's arrays, so callers may pass buffers they reuse.
// Control bytes in the text are blanked here, which covers names and descriptions taken from
// files.
void add_row(Rows& rows, const char* label, const char* text, MenuColor text_colour, int column) {
  PageRow row{};
  std::snprintf(row.label, sizeof row.label, "%s", label);
  std::snprintf(row.text, sizeof row.text, "%s", text);
  blank_control_bytes(row.text);
  row.label_colour = MenuColor::kHotKeyText;
  row.text_colour = text_colour;
  row.text_column = static_cast<std::uint8_t>(column);
  rows.push_back(row);
}

void add_field(Rows& rows, const char* label, const char* value, MenuColor colour) {
  add_row(rows, label, value, colour, kValueColumn);
}

void add_text(Rows& rows, const char* text, MenuColor colour) { add_row(rows, "", text, colour, kTextColumn); }

void add_heading(Rows& rows, const char* heading) { add_row(rows, "", heading, MenuColor::kHotKeyText, kLabelColumn); }

// Words on rows of the page's width; a word longer than a row is cut into rows.
void add_wrapped(Rows& rows, const char* text, MenuColor colour) {
  const std::size_t width = static_cast<std::size_t>(kLastFieldColumn - kTextColumn + 1);
  while (*text == ' ') ++text;
  std::size_t length = std::strcspn(text, "\r\n");
  while (length > 0) {
    std::size_t take = length;
    // Looks back from the row's edge for a space. The test starts at text[width], so a word ending
    // exactly at the edge stays: with a width of 10, "alpha beta gamma" gives "alpha beta" and
    // "gamma". Leading spaces are already gone, so reaching 0 means a single word fills the row
    // and has to be cut.
    if (take > width) {
      take = width;
      while (take > 0 && text[take] != ' ') --take;
      if (take == 0) take = width;
    }
    char piece[kLastColumn];
    std::snprintf(piece, sizeof piece, "%.*s", static_cast<int>(take), text);
    add_text(rows, piece, colour);
    text += take;
    length -= take;
    while (length > 0 && *text == ' ') ++text, --length;
  }
}

// Where the listing holds the page's entry number `index` (0 for the first).
long entry_offset(MenuRun& run, int index) {
  // Counts from the start of the page on display, the last one in page_starts, in the same order
  // as the page's entries.
  host::file_seek(run.listing, static_cast<long>(run.page_starts.back()), SEEK_SET);
  char piece[160];
  for (int seen = 0;;) {
    // The position is taken before the read, so the result is the start of the entry's line and
    // not its end.
    long start = host::file_tell(run.listing);
    if (!host::file_gets(piece, sizeof piece, run.listing)) return -1;
    if (support::menu_classify_listing_line(piece) != support::kLineEntry) continue;
    if (seen++ == index) return start;
  }
}

// The description from the entry's line and every continuation line after it.
void add_description(MenuRun& run, Rows& rows) {
  // The cursor counts from 1, entry_offset from 0. If the entry is not found, the page keeps its
  // description heading with no text below.
  long offset = entry_offset(run, run.page.cursor - 1);
  if (offset < 0) return;
  host::file_seek(run.listing, offset, SEEK_SET);
  char line[kLineSize];
  if (!host::file_gets(line, sizeof line, run.listing)) return;
  // The min keeps a line shorter than the description column within bounds: at 12 characters the
  // pointer lands on the terminator and no row is added.
  add_wrapped(rows, line + std::min(std::strlen(line), kDescriptionColumn), MenuColor::kDescription);
  // The first line that is not a continuation, or the end of the listing, ends the description.
  while (host::file_gets(line, sizeof line, run.listing) &&
         support::menu_classify_listing_line(line) == support::kLineContinuation) {
    const char* text = line;
    while (*text == ' ') ++text;
    if (*text == '+') ++text;
    add_wrapped(rows, text, MenuColor::kContinuation);
  }
}

bool is_archive_name(const char* name) {
  static constexpr const char* kExtensions[] = {".ZIP", ".LZH", ".LHA", ".RAR", ".7Z",  ".TAR", ".TGZ",
                                                ".TBZ", ".TXZ", ".GZ",  ".BZ2", ".XZ",  ".CAB", ".ISO",
                                                ".ARJ", ".ARC", ".ZOO", ".PAK", ".HA",  ".UC2", ".SQZ"};
  // Only the part from the last dot counts, so A.TAR.GZ matches as .GZ; a name without a dot is no
  // archive.
  const char* dot = std::strrchr(name, '.');
  if (!dot) return false;
  for (const char* extension : kExtensions) {
    if (support::ascii_equal_ignoring_case(dot, extension)) return true;
  }
  return false;
}

// Keeps the line breaks of the text, unlike add_wrapped, and cuts a long line instead of wrapping
// it. CR LF counts as one break and empty lines stay: "a\r\n\r\nb" gives three rows.
void add_text_lines(Rows& rows, const char* text) {
  while (*text) {
    std::size_t length = std::strcspn(text, "\r\n");
    char row[kLastColumn];
    std::snprintf(row, sizeof row, "%.*s", static_cast<int>(length), text);
    add_text(rows, row, MenuColor::kContinuation);
    text += length;
    if (*text == '\r') ++text;
    if (*text == '\n') ++text;
  }
}

void add_archive(const char* path, Rows& rows, bool day_first) {
  const BrowserTexts& texts = browser_texts();
  auto list = std::make_unique<host::ArchiveList>();
  int status = host::archive_list(path, *list);
  add_text(rows, "", MenuColor::kHotKeyText);
  // Comes before the status checks, so a text found in the archive is shown even when its list
  // cannot be.
  if (list->text_name[0]) {
    char heading[24];
    std::snprintf(heading, sizeof heading, "%s:", list->text_name);
    add_heading(rows, heading);
    add_text_lines(rows, list->text);
    add_text(rows, "", MenuColor::kHotKeyText);
  }
  char line[kLastColumn];
  // Unreadable and too large end the page here, without a contents heading. Damaged and too slow
  // go on, so that the entries read so far appear first and the message below them.
  if (status == host::kArchiveUnreadable) return add_text(rows, texts.archive_unreadable, MenuColor::kBracketField);
  if (status == host::kArchiveTooLarge) {
    std::snprintf(line, sizeof line, texts.archive_too_large, list->size_limit_mb);
    return add_text(rows, line, MenuColor::kBracketField);
  }
  add_heading(rows, texts.contents);
  for (int i = 0; i < list->count; ++i) {
    const host::ArchiveEntry& entry = list->entries[i];
    char date[11] = "";
    // An entry with date 0 gets an empty date column instead of a meaningless day and month.
    if (entry.date != 0) format_entry_date(entry.date, day_first, date);
    std::snprintf(line, sizeof line, "%-48.48s %10lu%s", entry.name, static_cast<unsigned long>(entry.size), date);
    add_text(rows, line, MenuColor::kOtherLine);
  }
  // `total` can exceed the entries held in the list; the difference is reported: 500 found and 400
  // held gives 100 more.
  if (list->total > list->count) {
    std::snprintf(line, sizeof line, texts.archive_more, static_cast<long>(list->total - list->count));
    add_text(rows, line, MenuColor::kOtherLine);
  }
  if (status == host::kArchiveListed && list->total == 0) add_text(rows, texts.archive_empty, MenuColor::kBracketField);
  if (status == host::kArchiveDamaged) add_text(rows, texts.archive_damaged, MenuColor::kBracketField);
  if (status == host::kArchiveTooSlow) add_text(rows, texts.archive_too_slow, MenuColor::kBracketField);
}

Rows page_rows(MenuRun& run) {
  const BrowserTexts& texts = browser_texts();
  const PageEntry& entry = run.page.entries[run.page.cursor - 1];
  const bool day_first = host::user[host::kUserDateFormat] == host::kDayFirstDates;
  Rows rows;
  host::FileAreaRecord record{};
  // After a failed read the record is cleared, so the area shows its number with an empty name.
  if (host::file_area_read(entry.area, record) == -1) record = {};
  char value[kLastColumn];
  add_field(rows, texts.name_label, entry.name, MenuColor::kFileName);
  std::snprintf(value, sizeof value, "%u %.60s", static_cast<unsigned>(entry.area), record.name);
  add_field(rows, texts.area_label, value, MenuColor::kAreaName);
  char path[256];
  host::FindData found{};
  // The join comes first because findfirst needs a complete path; if it fails, the file counts as
  // not present. add_archive uses `path` only when this is true.
  bool present = support::file_name_join(path, sizeof path, record.file_dir, entry.name) &&
                 host::findfirst(path, &found, 0) == 0;
  if (present) {
    char date[11];
    format_entry_date(found.date, day_first, date);
    // Skips the leading space of the formatted date, so it lines up with the other values.
    add_field(rows, texts.date_label, date + 1, MenuColor::kFileDate);
    std::snprintf(value, sizeof value, "%lu%s", static_cast<unsigned long>(found.size), texts.bytes);
    add_field(rows, texts.size_label, value, MenuColor::kFileSize);
  } else {
    add_field(rows, texts.size_label, texts.offline, MenuColor::kBracketField);
  }
  add_text(rows, "", MenuColor::kHotKeyText);
  add_heading(rows, texts.description);
  add_description(run, rows);
  if (present && is_archive_name(entry.name)) add_archive(path, rows, day_first);
  return rows;
}

void draw_row(const FileMenuConfig& config, const PageRow& row, int screen_row) {
  int column = kLabelColumn;
  if (row.label[0]) {
    host::term_goto(column, screen_row);
    host::term_set_color(menu_color(config, row.label_colour));
    send_clipped(column, row.label, std::strlen(row.label), kLastFieldColumn);
  }
  column = row.text_column;
  host::term_goto(column, screen_row);
  host::term_set_color(menu_color(config, row.text_colour));
  send_clipped(column, row.text, std::strlen(row.text), kLastFieldColumn);
}

bool more_key(int key) {
  return key == ' ' || key == '\r' || key == support::kKeyDown || key == support::kKeyPageDown ||
         key == support::kKeyRight;
}

}  // namespace

void show_file_page(MenuRun& run) {
  const BrowserTexts& texts = browser_texts();
  Rows rows = page_rows(run);
  // With 10 rows to a screen, 25 rows would take three rounds, with `first` at 0, 10 and 20; only
  // the last has `more` false.
  for (std::size_t first = 0;; first += kPageRows) {
    bool more = rows.size() > first + kPageRows;
    draw_text_screen(run, texts.file_title, more ? texts.more_or_back : texts.any_key);
    for (std::size_t i = first; i < rows.size() && i < first + kPageRows; ++i) {
      draw_row(run.config, rows[i], kFirstPageRow + static_cast<int>(i - first));
    }
    int key = support::menu_read_key(run.keys) & 0xFF;
    // On the last screen every key goes back; before it, only the keys of more_key go on. There is
    // no way back to an earlier screen.
    if (!more || !more_key(key)) return;
  }
}

}  // namespace filemenu
