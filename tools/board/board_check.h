// quilmar-board check: every problem of every board file, each with its file and record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// One line per problem ("FILECFG.PRO record 3: file_dir C:\X\: no such folder"); empty when
/// the board is sound.
std::vector<std::string> check_board(const std::filesystem::path& dir);

}  // namespace tools
