#include "filemenu/key_map.h"

#include "support/key_input.h"

namespace filemenu {

namespace {

bool full_page(const BrowserPage& page) {
  return page.state == BrowserState::kFullPage || page.state == BrowserState::kFullPageNoFiles;
}

KeyAction step(BrowserStep s) { return {s, false, false}; }

// Down, and what a tag toggle goes on with.
KeyAction down(const BrowserPage& page) {
  if (page.entry_count > 0 && page.cursor < page.entry_count) return step(BrowserStep::kCursorDown);
  return step(full_page(page) ? BrowserStep::kNextPage : BrowserStep::kNothing);
}

KeyAction toggle_then_down(const BrowserPage& page) {
  KeyAction action = down(page);
  action.toggle_tag_first = true;
  return action;
}

// Carriage return or line feed on a page without entries.
KeyAction line_end_without_files(bool full) {
  return step(full ? BrowserStep::kNextPage : BrowserStep::kQuit);
}

// To the page before, from a full page as from the last; on the first page nothing.
KeyAction back(const BrowserPage& page, bool cursor_to_last) {
  if (page.number == 0) return step(BrowserStep::kNothing);
  return {BrowserStep::kPreviousPage, false, cursor_to_last};
}

}  // namespace

KeyAction key_action(const BrowserPage& page, int key, bool key_was_local) {
  const bool full = full_page(page);
  const bool files = page.entry_count > 0;
  switch (key) {
    case support::kKeyUp:
      if (files && page.cursor > 1) return step(BrowserStep::kCursorUp);
      return back(page, files || !full);  // the cursor ends last, but for a full page without entries
    case support::kKeyDown:
      return down(page);
    case support::kKeyRight:
    case support::kKeyPageDown:
      return step(full ? BrowserStep::kNextPage : BrowserStep::kNothing);
    case support::kKeyLeft:
    case support::kKeyPageUp:
      return back(page, !full && !files);  // the cursor ends first, but for a last page without entries
    case support::kKeyHome:
      return step(page.number == 0 ? BrowserStep::kNothing : BrowserStep::kFirstPage);
    case support::kKeyEnd:
      return step(full ? BrowserStep::kLastPage : BrowserStep::kNothing);
    case support::kKeyHelp:
    case '?':
    case 'h':
    case 'H':
      return step(BrowserStep::kHelp);
    case 'V':
    case 'v':
    case 'i':
    case 'I':
      return step(files ? BrowserStep::kFilePage : BrowserStep::kNothing);
    case 'N':
    case 'n':
      return step(BrowserStep::kSearchNewFiles);
    case 'S':
    case 's':
      return step(BrowserStep::kSearchKeyword);
    case 'F':
    case 'f':
      return step(BrowserStep::kSearchMask);
    case ' ':
    case '5':
      return files ? toggle_then_down(page) : step(BrowserStep::kNothing);
    case '\r':
      return files ? toggle_then_down(page) : line_end_without_files(full);
    case '\n':
      return files ? step(BrowserStep::kNothing) : line_end_without_files(full);
    case '-':
    case 'q':
      return step(BrowserStep::kQuit);
    case 'Q':
      return step(page.state == BrowserState::kLastPage ? BrowserStep::kQuit : BrowserStep::kNothing);
    case support::kKeyEscape:
      return step(key_was_local || page.state == BrowserState::kFullPageNoFiles ? BrowserStep::kQuit
                                                                               : BrowserStep::kNothing);
    case 'x':
    case 'X':
      return step(BrowserStep::kGroupAndAreaChoice);
    case 'y':
    case 'Y':
      return step(BrowserStep::kAreaChoice);
    case 'd':
    case 'D':  // the summary row shows "D"
    case '*':
      return step(BrowserStep::kDownload);
    default:
      return step(BrowserStep::kNothing);
  }
}

}  // namespace filemenu
