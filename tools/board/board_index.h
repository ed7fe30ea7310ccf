// FILESIDX.PB: the board's file index, rebuilt from the areas' folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct IndexResult {
  int files = 0;                      ///< names written
  int skipped = 0;                    ///< names that are no 8.3 name
  std::vector<std::string> skips;     ///< each skipped file and why ("area 2: a long name.txt: holds a blank")
};

/// Writes an index record (upper-case 8.3 name, area) for each file of each area, in area
/// order and DOS order within an area. False with `error` when the board cannot be read or the
/// index written.
bool build_index(const std::filesystem::path& dir, IndexResult& result, std::string& error);

}  // namespace tools
