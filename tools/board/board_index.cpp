/*
 * Rebuilds the board's file index from what lies in the areas' folders. The board's settings give
 * the system folder, FILECFG.PRO there gives the areas, and each file with a usable DOS name
 * becomes one record in memory. The index file is written in one go at the end, so an unreadable
 * area list leaves the existing index as it was.
 */
#include "tools/board/board_index.h"

#include <cstring>

#include "runtime/board/board.h"
#include "runtime/board/durable_file.h"
#include "runtime/board/ini_file.h"
#include "runtime/dos/dir_search.h"
#include "support/ascii_case.h"
#include "tools/board/area_file.h"
#include "tools/board/dos_name.h"

namespace tools {

bool build_index(const std::filesystem::path& dir, IndexResult& result, std::string& error) {
  auto board = runtime::load_board(dir, error);
  if (!board) return false;
  AreaFile areas = read_area_file(board->system_path / "FILECFG.PRO");
  if (!areas.readable) {
    error = "cannot read " + (board->system_path / "FILECFG.PRO").string();
    return false;
  }
  std::vector<host::FileIndexRecord> index;
  for (std::size_t n = 0; n < areas.areas.size(); ++n) {
    const host::FileAreaRecord& area = areas.areas[n];
    for (const runtime::DirEntry& entry : area_files(*board, area)) {
      // This test must stay ahead of the memcpy below, which copies as many bytes as the name has
      // without comparing that to the size of record.name.
      std::string problem = dos_name_problem(entry.name);
      if (!problem.empty()) {
        ++result.skipped;
        result.skips.push_back("area " + std::to_string(n + 1) + ": " + field_text(area.file_dir, sizeof area.file_dir) +
                               entry.name + ": " + problem);
        continue;
      }
      host::FileIndexRecord record{};
      std::string upper = support::ascii_upper(entry.name);
      std::memcpy(record.name, upper.data(), upper.size());
      // Area numbers count from 1: the record at n = 0 is area 1.
      host::set_tagged_area(record, static_cast<std::uint16_t>(n + 1));
      index.push_back(record);
    }
  }
  result.files = static_cast<int>(index.size());
  std::filesystem::path path = board->system_path / "FILESIDX.PB";
  if (!runtime::replace_file(path, index.data(), index.size() * sizeof(host::FileIndexRecord))) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace tools
