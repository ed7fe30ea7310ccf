// quilmar-board's commands on file areas: list, add, change and remove them.
#pragma once

#include <optional>
#include <string>

#include "runtime/board/board.h"
#include "tools/board/board_setup.h"
#include "tools/board/command_result.h"

namespace tools {

/// Every area: number, group, level, name, folder, listing and how many files its folder holds.
CommandResult list_areas(const runtime::Board& board);

/// add-area: refuses a folder that does not exist or a bad value; rebuilds the file index.
CommandResult add_area_command(const runtime::Board& board, const AreaSettings& area);

struct AreaChanges {
  std::optional<std::string> name, file_dir, listing;
  std::optional<int> level, group;
  std::optional<bool> new_scan_exempt;
};
/// edit-area: changes what is given, refusing it all when any value is bad.
CommandResult edit_area(const runtime::Board& board, int number, const AreaChanges& changes);

/// remove-area: blanks the area's record in place (no other area's number moves) and
/// rebuilds the file index. With `renumber` the record goes and every later area moves down
/// one; each caller's tags and current area follow (tags of the removed area are dropped).
CommandResult remove_area(const runtime::Board& board, int number, bool renumber);

/// The areas' record file.
std::filesystem::path area_file_path(const runtime::Board& board);

}  // namespace tools
