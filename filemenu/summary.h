// The tag summary on row 23: how many files are tagged, how many kilobytes they make, and the
// download hint.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Draws the three fields from the host's tagged-file list.
void draw_summary(const FileMenuConfig& config);

}  // namespace filemenu
