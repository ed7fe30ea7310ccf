/*
 * Steps through the listing by remembered file offsets. Between calls, page_starts holds the start
 * of each page up to the one on screen, and page.number is the index of its last element, so the
 * two must change together. Going forward relies on the listing standing where the shown page
 * ended; going back seeks to a stored start and fills the page from there.
 */
#include "filemenu/paging.h"

#include <cstdio>

#include "filemenu/page_fill.h"
#include "filemenu/page_marks.h"
#include "host/files.h"

namespace filemenu {

namespace {

void show_page_from(MenuRun& run, std::size_t index, bool cursor_to_last) {
  run.page.cursor_to_last = cursor_to_last;
  // Starts beyond the target are dropped; next_page would otherwise append behind them.
  run.page_starts.resize(index + 1);
  run.page.number = static_cast<std::int32_t>(index);
  host::file_seek(run.listing, static_cast<long>(run.page_starts.back()), SEEK_SET);
  page_change(run);
}

}  // namespace

void first_page(MenuRun& run) {
  BrowserPage& page = run.page;
  page.cursor_to_last = false;
  page.number = 0;
  page.next_row = 0;
  page.entry_count = 0;
  run.page_starts.assign(1, host::file_tell(run.listing));
  fill_page(run);
}

void next_page(MenuRun& run) {
  run.page.cursor_to_last = false;
  ++run.page.number;
  run.page_starts.push_back(host::file_tell(run.listing));
  page_change(run);
}

void previous_page(MenuRun& run, bool cursor_to_last) {
  mark_state_change(run.config);
  // With three starts the page on screen is 2, so 3 - 2 = 1 is shown.
  show_page_from(run, run.page_starts.size() - 2, cursor_to_last);
}

void back_to_first_page(MenuRun& run) {
  mark_state_change(run.config);
  show_page_from(run, 0, false);
}

void last_page(MenuRun& run) {
  const long shown_end = host::file_tell(run.listing);
  const std::int16_t shown_rows = run.page.next_row;
  // Each page after this one is measured, not drawn; the last with anything on it is shown.
  std::size_t last = run.page_starts.size() - 1;
  for (;;) {
    long start = host::file_tell(run.listing);
    run.page.next_row = 0;
    bool full = read_page(run, false);
    // A page without rows is not kept, because filling it would end the module.
    if (run.page.next_row == 0 && !full) break;  // nothing left for this page
    run.page_starts.push_back(start);
    ++last;
    if (!full) break;
  }
  // Measuring counted in next_row, so the shown page's value is put back.
  run.page.next_row = shown_rows;
  if (last == static_cast<std::size_t>(run.page.number)) {
    host::file_seek(run.listing, shown_end, SEEK_SET);  // already the last page
    return;
  }
  mark_state_change(run.config);
  show_page_from(run, last, false);
}

void show_page_again(MenuRun& run) {
  std::int16_t cursor = run.page.cursor;
  show_page_from(run, run.page_starts.size() - 1, false);
  if (cursor > 1 && cursor <= run.page.entry_count) set_cursor(run, cursor);
}

}  // namespace filemenu
