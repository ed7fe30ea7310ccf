// What a key does in each of the browser's four states.
#pragma once

#include <cstdint>

#include "filemenu/menu_run.h"

namespace filemenu {

enum class BrowserStep : std::uint8_t {
  kNothing,
  kCursorUp,
  kCursorDown,
  kNextPage,
  kPreviousPage,  ///< the page before this one, from a full page as from the last
  kFirstPage,
  kLastPage,      ///< straight to the listing's last page, drawing none between
  kHelp,
  kFilePage,      ///< the cursor entry's whole description and archive contents
  kSearchNewFiles,
  kSearchKeyword,
  kSearchMask,
  kQuit,
  kDownload,
  kGroupAndAreaChoice,
  kAreaChoice,
};

struct KeyAction {
  BrowserStep step;
  bool toggle_tag_first;  ///< tag or untag the cursor entry before the step
  bool cursor_to_last;    ///< for the step back: the new page's cursor on its last entry
};

/// The action of `key` (a key code of the file menu's reader) on the page as it stands;
/// `key_was_local` tells a local ESC from a remote one.
KeyAction key_action(const BrowserPage& page, int key, bool key_was_local);

}  // namespace filemenu
