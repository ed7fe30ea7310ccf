// FILECFG.PRO as the board tool reads and writes it: every whole record, and what is left over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/records.h"
#include "runtime/board/board.h"
#include "runtime/dos/dir_search.h"

namespace tools {

struct AreaFile {
  std::vector<host::FileAreaRecord> areas;  ///< area n is areas[n - 1]
  std::size_t trailing_bytes = 0;           ///< a short last record's size
  bool readable = false;
};

AreaFile read_area_file(const std::filesystem::path& path);
/// Replaces FILECFG.PRO whole with `areas`; false when it cannot.
bool write_area_file(const std::filesystem::path& path, const std::vector<host::FileAreaRecord>& areas);

/// A fixed-size string field as text, up to its NUL or its end.
std::string field_text(const char* field, std::size_t size);
/// Sets a fixed-size string field, cut to leave room for its NUL.
void set_field(char* field, std::size_t size, const std::string& text);

/// The lowest security level that may use the area.
int area_level(const host::FileAreaRecord& area);
void set_area_level(host::FileAreaRecord& area, int level);

/// A folder path with the separator it already uses appended when it has none.
std::string with_separator(std::string dir);

/// The area's folder and listing on disk, when they resolve.
struct AreaPaths {
  std::optional<std::filesystem::path> folder, listing;
};
AreaPaths area_paths(const runtime::Board& board, const host::FileAreaRecord& area);

/// The plain files of an area's folder in DOS order, without its listing and the files the
/// board tool keeps beside it (the listing's ".orig" copies and ".map" of DOS names).
std::vector<runtime::DirEntry> area_files(const runtime::Board& board, const host::FileAreaRecord& area);

/// Suffixes of the files the board tool keeps beside a listing.
inline constexpr const char* kOriginalSuffix = ".orig";
inline constexpr const char* kNameMapSuffix = ".map";

}  // namespace tools
