// quilmar-board check: every problem of every board file, each with its file and record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// One line per problem ("FILECFG.PRO record 3: file_dir C:\X\: no such folder"); empty when
/// the board is sound. `notes` gets what may be meant but is worth a look: files listed but not
/// on disk (offline files), files on disk that no listing names.
std::vector<std::string> check_board(const std::filesystem::path& dir, std::vector<std::string>* notes = nullptr);

}  // namespace tools
