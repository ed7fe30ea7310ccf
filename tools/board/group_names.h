// The names of the board's file groups, as the group chooser shows them.
#pragma once

#include <map>
#include <string>

#include "runtime/board/board.h"
#include "tools/board/command_result.h"

namespace tools {

/// Every named group, by number.
std::map<int, std::string> read_group_names(const runtime::Board& board);

/// The groups the areas use and the named ones, with their names and area counts.
CommandResult list_groups(const runtime::Board& board);

/// Names group `number` (1 to 255) with `name` (1 to 50 characters), keeping the file's other
/// lines.
CommandResult name_group(const runtime::Board& board, int number, const std::string& name);

}  // namespace tools
