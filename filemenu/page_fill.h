// Filling the page rows from the listing's current position, and completing the page.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Sets the colour of a change of browser state (colour 20; no text is written in it).
void mark_state_change(const FileMenuConfig& config);

/// Reads pieces of the listing from page row `page.next_row` until the page is full (true) or
/// the listing ends (false), drawing them and recording the entries when `draw`; without it
/// only the rows are counted, and the listing stands where the next page begins.
bool read_page(MenuRun& run, bool draw);

/// Draws pieces of the listing from page row 0 until the page is full or the listing ends,
/// then completes the page: summary, cursor, marks, and the state for the keys. Ends the
/// module when the listing had nothing left for the page.
void fill_page(MenuRun& run);

/// Clears the page rows and fills them again from the listing's current position.
void page_change(MenuRun& run);

}  // namespace filemenu
