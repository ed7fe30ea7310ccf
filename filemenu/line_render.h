// Drawing one piece of the result listing on its page row, by the kind the classifier gave.
#pragma once

#include <cstdint>

#include "filemenu/menu_run.h"

namespace filemenu {

/// The screen rows a piece of that kind takes: 2 when its text goes on on a second row.
int rows_needed(std::int16_t kind, const char* line);

/// Draws the piece at the page's next row (the cursor stands at its column 2) and records a
/// file entry in the page table; a second row moves the page's next row on.
/// `line` is changed in the drawing.
void render_listing_line(MenuRun& run, std::int16_t kind, char* line);

}  // namespace filemenu
