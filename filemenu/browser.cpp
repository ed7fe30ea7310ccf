#include "filemenu/browser.h"

#include <optional>

#include "filemenu/file_page.h"
#include "filemenu/frame.h"
#include "filemenu/help_screen.h"
#include "filemenu/key_map.h"
#include "filemenu/page_fill.h"
#include "filemenu/page_marks.h"
#include "filemenu/paging.h"
#include "filemenu/summary.h"
#include "filemenu/tagging.h"

namespace filemenu {

namespace {

// On a page without entries there is no cursor entry: the choice starts from the area the
// header shows.
BrowserEnd area_change_from_cursor(const MenuRun& run, Chooser chooser) {
  const BrowserPage& page = run.page;
  std::uint16_t area = page.entry_count > 0 ? page.entries[page.cursor - 1].area : run.header_area;
  return {BrowserExit::kAreaChange, area, chooser};
}

// After a screen of its own: the frame and the page as they were, cursor and tags included.
void draw_again(MenuRun& run) {
  mark_state_change(run.config);
  draw_frame(run);
  draw_summary(run.config);
  show_page_again(run);
}

BrowserEnd search(char letter) { return {BrowserExit::kSearch, 0, Chooser::kAreaOnly, letter}; }

// Does what the key map says; the end of the browser for a step that leaves it.
std::optional<BrowserEnd> perform(MenuRun& run, const KeyAction& action) {
  if (action.toggle_tag_first) toggle_tag(run);
  switch (action.step) {
    case BrowserStep::kNothing: return std::nullopt;
    case BrowserStep::kCursorUp: move_cursor(run, -1); return std::nullopt;
    case BrowserStep::kCursorDown: move_cursor(run, +1); return std::nullopt;
    case BrowserStep::kNextPage: next_page(run); break;
    case BrowserStep::kPreviousPage: previous_page(run, action.cursor_to_last); break;
    case BrowserStep::kFirstPage: back_to_first_page(run); break;
    case BrowserStep::kLastPage: last_page(run); break;
    case BrowserStep::kHelp: show_help(run); draw_again(run); break;
    case BrowserStep::kFilePage: show_file_page(run); draw_again(run); break;
    case BrowserStep::kSearchNewFiles: return search('N');
    case BrowserStep::kSearchKeyword: return search('S');
    case BrowserStep::kSearchMask: return search('F');
    case BrowserStep::kQuit: return BrowserEnd{BrowserExit::kQuit, 0, Chooser::kAreaOnly};
    case BrowserStep::kDownload: return BrowserEnd{BrowserExit::kDownload, 0, Chooser::kAreaOnly};
    case BrowserStep::kGroupAndAreaChoice: return area_change_from_cursor(run, Chooser::kGroupThenArea);
    case BrowserStep::kAreaChoice: return area_change_from_cursor(run, Chooser::kAreaOnly);
  }
  mark_state_change(run.config);  // the key loop of the new page
  return std::nullopt;
}

}  // namespace

BrowserEnd run_browser(MenuRun& run) {
  if (!run.listing) return {BrowserExit::kQuit, 0, Chooser::kAreaOnly};
  mark_state_change(run.config);
  draw_frame(run);
  draw_summary(run.config);
  first_page(run);
  mark_state_change(run.config);
  for (;;) {
    int key = support::menu_read_key(run.keys) & 0xFF;
    if (auto end = perform(run, key_action(run.page, key, run.keys.last_key_local))) return *end;
  }
}

}  // namespace filemenu
