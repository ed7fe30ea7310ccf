// check on an area's listing and folder: lines the modules would read otherwise than their
// author meant (problems), and files listed but not on disk or on disk but not listed (notes).
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "runtime/board/board.h"

namespace tools {

void check_listing(const runtime::Board& board, int number, const host::FileAreaRecord& area,
                   std::vector<std::string>& problems, std::vector<std::string>& notes);

}  // namespace tools
