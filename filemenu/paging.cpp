#include "filemenu/paging.h"

#include "filemenu/page_fill.h"
#include "host/files.h"

namespace filemenu {

namespace {

constexpr int kSkipPieceSize = 80;  // pieces of at most 79 characters

// The listing from its start, past as many pieces as the consumed rows say, onto the page.
void refill_after_consumed_rows(MenuRun& run, bool cursor_to_last) {
  run.page.cursor_to_last = cursor_to_last ? 1 : 0;
  host::file_rewind(run.listing);
  char piece[kSkipPieceSize];
  int skipped = 0;
  while (skipped < run.page.consumed_rows && host::file_gets(piece, sizeof piece, run.listing)) ++skipped;
  page_change(run);
}

}  // namespace

void next_page(MenuRun& run) {
  run.page.cursor_to_last = 0;
  page_change(run);
}

void back_40(MenuRun& run, bool cursor_to_last) {
  mark_state_change(run.config);
  run.page.consumed_rows = static_cast<std::int16_t>(run.page.consumed_rows - 40);
  refill_after_consumed_rows(run, cursor_to_last);
}

void back_20(MenuRun& run, bool cursor_to_last) {
  mark_state_change(run.config);
  std::int16_t rows = static_cast<std::int16_t>(run.page.consumed_rows - 20);
  run.page.consumed_rows = static_cast<std::int16_t>(rows - rows % 20);
  refill_after_consumed_rows(run, cursor_to_last);
}

}  // namespace filemenu
