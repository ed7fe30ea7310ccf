// A file's own page: name, area, date, size, the whole description with its continuation
// lines, and for an archive what it holds.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Shows the cursor entry's page, part by part when it is long, until the caller goes back;
/// the caller draws the browser again. REQUIRES: the page has entries.
void show_file_page(MenuRun& run);

}  // namespace filemenu
