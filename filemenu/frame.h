// The browser's fixed frame: title row, header with the area and group fields, the two rules
// and the hot-key row.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Clears the screen and draws the frame for the area read at browser start.
void draw_frame(const MenuRun& run);

/// A horizontal rule across the row in colour 3.
void draw_rule(const FileMenuConfig& config, int row);
/// The title row cleared in colour 2 and `title` centred on it.
void draw_title(const FileMenuConfig& config, const char* title);

}  // namespace filemenu
