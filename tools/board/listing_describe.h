// quilmar-board describe: entries for the files of an area's folder that its listing lacks,
// described by the FILE_ID.DIZ or DESC.SDI inside each archive.
#pragma once

#include "runtime/board/board.h"
#include "tools/board/command_result.h"

namespace tools {

/// Appends an entry for each unlisted file with a DOS name; files listed but not on disk are
/// reported, never removed.
CommandResult describe_area(const runtime::Board& board, int number);

/// A description as listing lines: the entry's text and its "+" continuation lines, from an
/// archive's description file (code page 437 text, at most 10 lines kept).
std::vector<std::string> description_lines(std::string_view text);

}  // namespace tools
