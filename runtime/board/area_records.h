// FILECFG.PRO as the host reads it for file_area_read: kept in memory while the file on disk
// is the same, since the line classifiers ask for an area record at every listing line.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "host/records.h"

namespace runtime {

class AreaRecords {
 public:
  /// The record of a 1-based area number from the file at `path`; nullopt when the file cannot
  /// be read or holds no whole record of that number.
  std::optional<host::FileAreaRecord> read(const std::filesystem::path& path, int area);

 private:
  bool current(const std::filesystem::path& path) const;

  std::filesystem::path path_;
  std::filesystem::file_time_type mtime_{};
  std::uintmax_t size_ = 0;
  std::vector<host::FileAreaRecord> records_;
};

}  // namespace runtime
