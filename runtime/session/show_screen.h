// A board screen shown by name: NAME.ANS of the screens folder, its name in any A-Z case.
#pragma once

#include <string_view>

#include "runtime/session/board_files.h"
#include "runtime/session/line_output.h"

namespace runtime {

/// Writes the screen up to its SAUCE record; a name that is no plain file name, a screen not
/// found and one that is a folder or a device are logged.
void show_screen(std::string_view name, BoardFiles& files, LineOutput& output);

}  // namespace runtime
