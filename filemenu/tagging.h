// Tagging and untagging the entry under the cursor through the host's tagged-file list.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Tags the cursor entry or removes its tag (any letter case, the other tags keeping their
/// order), redraws its mark and the summary.
void toggle_tag(MenuRun& run);

}  // namespace filemenu
