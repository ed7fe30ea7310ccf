#include "tools/board/board_index.h"

#include <cstring>

#include "runtime/board/board.h"
#include "runtime/board/ini_file.h"
#include "runtime/board/durable_file.h"
#include "runtime/dos/dir_search.h"
#include "tools/board/area_file.h"

namespace tools {

bool is_dos_name(const std::string& name) {
  std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto allowed = [](const std::string& part) {
    return part.find_first_of(" ./\\:*?\"<>|+=;,[]") == std::string::npos;
  };
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && allowed(base) && allowed(ext) &&
         (dot == std::string::npos || !ext.empty());
}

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
    std::string folder = field_text(areas.areas[n].file_dir, sizeof areas.areas[n].file_dir);
    if (folder.size() <= 2) continue;
    auto listing = runtime::board_path(*board, field_text(areas.areas[n].listing_path, sizeof areas.areas[n].listing_path));
    auto folder_path = runtime::board_path(*board, folder);
    for (const runtime::DirEntry& entry : runtime::dir_search(folder + "*.*", 0, board->drives)) {
      std::error_code ec;
      if (listing && folder_path && std::filesystem::equivalent(*folder_path / entry.name, *listing, ec)) continue;
      if (!is_dos_name(entry.name)) {
        ++result.skipped;
        continue;
      }
      host::FileIndexRecord record{};
      std::string upper = runtime::upper_ascii(entry.name);
      std::memcpy(record.name, upper.data(), upper.size());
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
