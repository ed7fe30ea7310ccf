// quilmar-board's commands on callers' records.
#pragma once

#include <string>

#include "runtime/board/board.h"
#include "tools/board/board_setup.h"
#include "tools/board/command_result.h"

namespace tools {

/// Every caller: name, level, current area and group, new-files date, tagged files.
CommandResult list_users(const runtime::Board& board);

/// user: refuses an area that does not exist (or was removed) and a group out of 1 to 255;
/// creates or changes the record and says what it now holds.
CommandResult user_command(const runtime::Board& board, const UserSettings& user);

/// After area `removed` left FILECFG.PRO and the later areas moved down one: every caller's
/// current area and tags follow; the removed area's tags are dropped and a caller who was in
/// it starts in area 1. What it did, as lines.
std::string renumber_callers(const runtime::Board& board, int removed);

}  // namespace tools
