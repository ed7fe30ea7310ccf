// Loading QUILMAR.INI: 28 positional lines, no keys.
#pragma once

#include "host/data.h"
#include "host/files.h"
#include "filemenu/menu_run.h"

namespace filemenu {

/// The colours and labels a run starts with, those of the default QUILMAR.INI of a board of
/// that language.
FileMenuConfig default_file_menu_config(host::Language language = host::language);

/// Reads the lines in order into `config`; a line the file lacks leaves its value as it was.
void read_file_menu_config(host::HostFile* file, FileMenuConfig& config);

}  // namespace filemenu
