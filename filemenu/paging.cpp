#include "filemenu/paging.h"

#include <cstdio>

#include "filemenu/page_fill.h"
#include "host/files.h"

namespace filemenu {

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
  run.page.cursor_to_last = cursor_to_last;
  --run.page.number;
  run.page_starts.pop_back();
  host::file_seek(run.listing, static_cast<long>(run.page_starts.back()), SEEK_SET);
  page_change(run);
}

}  // namespace filemenu
