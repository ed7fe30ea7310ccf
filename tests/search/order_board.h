// The order board: a fixture whose result listings show unmistakably which entries, headers
// and continuation lines each search writes, and in which order. Its expected listings are the
// golden files in tests/search/golden/, the reference for any faster scan.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace search_test {

/// One area as quilmar-board add-area takes it.
struct OrderArea {
  std::string name, dir;
  std::string listing;  ///< "" for the default FILES.BBS in dir
  int level;
  bool no_new_scan;
};

/// Areas 2 to 7, added after the "New uploads" area of a new board.
const std::vector<OrderArea>& order_areas();
/// Writes the listings, the dated files, the file index and a short last record of FILECFG.PRO.
/// REQUIRES: the board was made by quilmar-board init and order_areas() were added in order.
void write_order_files(const std::filesystem::path& board);

/// A module's run on the order board: what is typed and which golden file it must write.
struct OrderRun {
  const char* module;
  const char* keys;    ///< as --keys takes them
  const char* golden;  ///< in tests/search/golden/
};
inline constexpr OrderRun kOrderRuns[] = {
    {"__QMAR_N", " 010324\\r", "order_newfiles.lst"},
    {"__QMAR_S", "key\\r", "order_keyword.lst"},
    {"__QMAR_F", "*.*\\r", "order_mask.lst"},
};

}  // namespace search_test
