// Moving through the listing page by page: forward from where the page ended, back by
// rewinding and skipping what lies before the wanted page.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// The page that follows the one on screen, cursor on its first entry.
void next_page(MenuRun& run);
/// From a full page: 40 rows back, so the page before this one.
void back_40(MenuRun& run, bool cursor_to_last);
/// From the last page: back to the start of the page before it, a multiple of 20 rows.
void back_20(MenuRun& run, bool cursor_to_last);

}  // namespace filemenu
