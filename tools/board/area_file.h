// FILECFG.PRO as the board tool reads it: every whole record, and what is left over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/records.h"

namespace tools {

struct AreaFile {
  std::vector<host::FileAreaRecord> areas;  ///< area n is areas[n - 1]
  std::size_t trailing_bytes = 0;           ///< a short last record's size
  bool readable = false;
};

AreaFile read_area_file(const std::filesystem::path& path);

/// A fixed-size string field as text, up to its NUL or its end.
std::string field_text(const char* field, std::size_t size);

}  // namespace tools
