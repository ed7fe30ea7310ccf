// The browser's fixed frame: title row, header with the area and group fields, the two rules
// and the hot-key row.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Clears the screen and draws the frame for the area read at browser start.
void draw_frame(const MenuRun& run);

}  // namespace filemenu
