// The modules the quilmar program carries.
#pragma once

#include "runtime/board/board.h"
#include "runtime/session/module_table.h"

namespace tools {

/// Every module by its host name; QUILMAR answers with the board's file menu build.
runtime::ModuleTable builtin_modules(const runtime::Board& board);

}  // namespace tools
