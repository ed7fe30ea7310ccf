#include "runtime/board/area_records.h"

#include <fstream>

namespace runtime {

bool AreaRecords::current(const std::filesystem::path& path) const {
  std::error_code ec;
  return !path_.empty() && path == path_ && std::filesystem::last_write_time(path, ec) == mtime_ && !ec &&
         std::filesystem::file_size(path, ec) == size_ && !ec;
}

std::optional<host::FileAreaRecord> AreaRecords::read(const std::filesystem::path& path, int area) {
  if (!current(path)) {
    path_.clear();
    records_.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    mtime_ = std::filesystem::last_write_time(path, ec);
    size_ = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    host::FileAreaRecord record;
    while (in.read(reinterpret_cast<char*>(&record), sizeof record)) records_.push_back(record);
    if (ec || in.bad()) return std::nullopt;
    path_ = path;
  }
  if (area < 1 || static_cast<std::size_t>(area) > records_.size()) return std::nullopt;
  host::FileAreaRecord record = records_[static_cast<std::size_t>(area - 1)];
  // A damaged record must not send a module reading past its strings.
  record.name[sizeof record.name - 1] = '\0';
  record.listing_path[sizeof record.listing_path - 1] = '\0';
  record.file_dir[sizeof record.file_dir - 1] = '\0';
  return record;
}

}  // namespace runtime
