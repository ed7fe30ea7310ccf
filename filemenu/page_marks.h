// Tag marks in column 1 and the cursor on the entries of the page on screen.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// The entry's mark: "\xfe" in colour 18 when tagged, "\xfa" in colour 17 when not.
void draw_mark(const FileMenuConfig& config, const PageEntry& entry, bool tagged);
/// Every entry's mark as the host's list has it, then the cursor.
void mark_and_highlight(const MenuRun& run);
/// Moves the cursor by one entry up (-1) or down (+1). REQUIRES: the entry exists.
void move_cursor(MenuRun& run, int step);
/// Puts the cursor on entry `entry`. REQUIRES: the entry exists.
void set_cursor(MenuRun& run, std::int16_t entry);

}  // namespace filemenu
