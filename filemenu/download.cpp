/*
 * Picks by run.download between the HX-DL module and the host's own download function.
 */
#include "filemenu/download.h"

#include "host/data.h"

namespace filemenu {

void download_tagged_files(const MenuRun& run) {
  if (run.download == DownloadAction::kRunHxDl) host::run_menu_function(host::kMenuRunModule, "HX-DL");
  else host::run_menu_function(host::kMenuDownload, "*");
}

}  // namespace filemenu
