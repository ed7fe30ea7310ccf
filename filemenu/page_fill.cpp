/*
 * Fills the page from the listing's current position and then completes the screen around it.
 * read_page decides where a page ends, fill_page passes that result to complete_page, and
 * page_change clears the old rows first. The listing's file position and next_row carry the state
 * between steps.
 */
#include "filemenu/page_fill.h"

#include <cstdio>

#include "filemenu/line_render.h"
#include "filemenu/page_marks.h"
#include "filemenu/summary.h"
#include "host/files.h"
#include "host/terminal.h"
#include "support/listing_line.h"

namespace filemenu {

namespace {

constexpr int kPieceSize = 160;  // pieces of at most 159 characters

void complete_page(MenuRun& run, bool full) {
  BrowserPage& page = run.page;
  mark_state_change(run.config);
  draw_summary(run.config);
  // Without entries this gives 0 or 1, so entry_count must be checked before the cursor is used as
  // an index.
  page.cursor = page.cursor_to_last ? page.entry_count : 1;
  // The listing ended before a single row was used, so there is no page to show.
  if (!full && page.next_row == 0) host::leave_module();
  bool files = page.entry_count > 0;
  if (full) page.state = files ? BrowserState::kFullPage : BrowserState::kFullPageNoFiles;
  else page.state = files ? BrowserState::kLastPage : BrowserState::kLastPageNoFiles;
  if (files) mark_and_highlight(run);
}

}  // namespace

// Sends a colour only; no state is recorded.
void mark_state_change(const FileMenuConfig& config) { host::term_set_color(menu_color(config, MenuColor::kKilobytesLabel)); }

// Returns true for a full page and false at the end of the listing. Without drawing, it finds the
// same page ends but records no entries.
bool read_page(MenuRun& run, bool draw) {
  BrowserPage& page = run.page;
  char line[kPieceSize];
  for (;;) {
    // Kept so that a piece that does not fit can be read again.
    long start = host::file_tell(run.listing);
    if (!host::file_gets(line, sizeof line, run.listing)) return false;
    std::int16_t kind = support::menu_classify_listing_line(line);
    int rows = rows_needed(kind, line);
    if (page.next_row == kPageRows - 1 && rows == 2) {
      // Its second row would cover the summary: the piece opens the next page instead.
      host::file_seek(run.listing, start, SEEK_SET);
      return true;
    }
    if (draw) {
      host::term_goto(2, page.next_row + kFirstPageRow);
      render_listing_line(run, kind, line);  // moves next_row on for a second row
    } else {
      // Advances as the drawing would: only a second row counts here, and the first is added
      // below.
      page.next_row = static_cast<std::int16_t>(page.next_row + rows - 1);
    }
    // A two-row piece begun on row 18 ends on 19 and fills the page.
    if (page.next_row >= kPageRows - 1) return true;
    ++page.next_row;
  }
}

void fill_page(MenuRun& run) { complete_page(run, read_page(run, true)); }

void page_change(MenuRun& run) {
  mark_state_change(run.config);
  host::term_printf("\x1b[0m");
  for (int row = kFirstPageRow; row < kFirstPageRow + kPageRows; ++row) {
    host::term_goto(1, row);
    host::term_clear_eol();
  }
  run.page.next_row = 0;
  // Entries are appended at this count, so it must be reset before filling.
  run.page.entry_count = 0;
  fill_page(run);
}

}  // namespace filemenu
