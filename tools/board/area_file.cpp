#include "tools/board/area_file.h"

#include <cstring>
#include <fstream>

namespace tools {

AreaFile read_area_file(const std::filesystem::path& path) {
  AreaFile file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  file.readable = true;
  host::FileAreaRecord record;
  while (in.read(reinterpret_cast<char*>(&record), sizeof record)) file.areas.push_back(record);
  file.trailing_bytes = static_cast<std::size_t>(in.gcount());
  return file;
}

std::string field_text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace tools
