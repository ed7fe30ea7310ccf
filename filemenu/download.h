// The download of the tagged files: the one thing the two builds do differently.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// Build A runs "HX-DL", build B the host's download (menu function 32 with "*"); returns
/// when the download is over.
void download_tagged_files(const MenuRun& run);

}  // namespace filemenu
