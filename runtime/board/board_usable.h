// What a door session needs of a board beyond board.ini's settings: the files it writes can be
// written, and the files it reads are files. Told on standard error before the line opens.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/board/board.h"

namespace runtime {

/// Empty when `path` is a regular file or is not there; else what stands in its place ("a
/// folder, not a file", "not a regular file (a device, a FIFO or a socket)"). Links are followed.
std::string not_a_file_problem(const std::filesystem::path& path);

/// The log that cannot be appended to (its folder missing, a folder or device in its place, a
/// read-only board), the users folder or drive C that cannot be written: one line each, naming
/// the setting and the path. Empty when none.
std::vector<std::string> board_write_problems(const Board& board);

/// board_write_problems, and FILECFG.PRO or QUILMAR.INI that is there but no file.
std::vector<std::string> board_use_problems(const Board& board);

}  // namespace runtime
