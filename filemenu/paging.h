// Moving through the listing page by page: forward from where the page ended, back to where
// the page before began.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// The listing's first page, from its start, cursor on its first entry.
void first_page(MenuRun& run);
/// The page that follows the one on screen, cursor on its first entry.
void next_page(MenuRun& run);
/// The page before the one on screen, exactly as it was shown. REQUIRES: page.number > 0.
void previous_page(MenuRun& run, bool cursor_to_last);
/// The listing's first page again, cursor on its first entry.
void back_to_first_page(MenuRun& run);
/// The listing's last page that shows anything, cursor on its first entry; the pages between
/// are read but not drawn. Nothing happens when the page on screen is that page.
void last_page(MenuRun& run);
/// The page on screen drawn again with the cursor where it was, after the frame was.
void show_page_again(MenuRun& run);

}  // namespace filemenu
