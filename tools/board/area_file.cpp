/*
 * Moves area records between FILECFG.PRO and memory byte for byte, so the layout of the record
 * struct is the file's format. The field helpers translate its fixed-size text and two-byte level,
 * and the folder functions resolve an area's paths and list its files.
 */
#include "tools/board/area_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "runtime/board/durable_file.h"
#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"

namespace tools {

namespace fs = std::filesystem;

AreaFile read_area_file(const fs::path& path) {
  AreaFile file;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return file;  // a folder reads as empty, a FIFO waits
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  // An empty file also counts as readable, with no areas.
  file.readable = true;
  host::FileAreaRecord record;
  while (in.read(reinterpret_cast<char*>(&record), sizeof record)) file.areas.push_back(record);
  // The read that ended the loop leaves its byte count here: 0 after a whole last record,
  // otherwise the size of the fragment.
  file.trailing_bytes = static_cast<std::size_t>(in.gcount());
  return file;
}

bool write_area_file(const fs::path& path, const std::vector<host::FileAreaRecord>& areas) {
  return runtime::replace_file(path, areas.data(), areas.size() * sizeof(host::FileAreaRecord));
}

std::string field_text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

void set_field(char* field, std::size_t size, const std::string& text) {
  // Clearing the whole field keeps the tail of a longer old text out of the file.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Low byte first: level 300 is stored as 44 and 1, since 44 + 256 = 300.
int area_level(const host::FileAreaRecord& area) { return area.access[0] | (area.access[1] << 8); }

void set_area_level(host::FileAreaRecord& area, int level) {
  area.access[0] = static_cast<std::uint8_t>(level & 0xFF);
  area.access[1] = static_cast<std::uint8_t>(level >> 8);
}

std::string with_separator(std::string dir) {
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') {
    // A slash is added only to a path that has slashes and no backslash: "C:/NEW" gets "/", while
    // "C:\NEW" and "C:" get "\".
    dir += dir.find('/') != std::string::npos && dir.find('\\') == std::string::npos ? '/' : '\\';
  }
  return dir;
}

AreaPaths area_paths(const runtime::Board& board, const host::FileAreaRecord& area) {
  return {runtime::board_path(board, field_text(area.file_dir, sizeof area.file_dir)),
          runtime::board_path(board, field_text(area.listing_path, sizeof area.listing_path))};
}

std::vector<runtime::DirEntry> area_files(const runtime::Board& board, const host::FileAreaRecord& area) {
  std::string folder = field_text(area.file_dir, sizeof area.file_dir);
  if (folder.size() <= 2) return {};
  AreaPaths paths = area_paths(board, area);
  std::vector<runtime::DirEntry> files = runtime::dir_search(folder + "*.*", 0, board.drives);
  if (!paths.folder || !paths.listing) return files;
  std::error_code ec;
  // The tool's own files need filtering only when the listing lies in this folder; an error in the
  // comparison also leaves the list unfiltered.
  if (!fs::equivalent(*paths.folder, paths.listing->parent_path(), ec)) return files;
  const std::string listing = support::ascii_upper(paths.listing->filename().string());
  std::erase_if(files, [&](const runtime::DirEntry& entry) {
    std::string name = support::ascii_upper(entry.name);
    return name == listing || name == support::ascii_upper(listing + kNameMapSuffix) ||
           name.rfind(support::ascii_upper(listing + kOriginalSuffix), 0) == 0;
  });
  return files;
}

}  // namespace tools
