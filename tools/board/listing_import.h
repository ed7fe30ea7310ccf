// quilmar-board import: an area's listing rewritten into the form the modules read.
#pragma once

#include <optional>
#include <string>

#include "runtime/board/board.h"
#include "tools/board/command_result.h"

namespace tools {

struct ImportOptions {
  std::optional<std::string> from;  ///< read this listing instead of the area's own
  bool keep_columns = false;        ///< keep size and date columns in the description
  bool dry_run = false;             ///< print what would change, write nothing
  bool rename = false;              ///< give files with longer names a DOS name (a hard link)
};

/// Rewrites area `number`'s listing: other listers' continuation lines become "+" lines, size
/// and date columns are dropped (or kept), lines that belong to no entry become comments.
/// The listing as it was is kept beside it (".orig"; an existing one is never overwritten).
CommandResult import_listing(const runtime::Board& board, int number, const ImportOptions& options);

}  // namespace tools
