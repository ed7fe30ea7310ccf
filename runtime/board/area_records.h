// FILECFG.PRO as the host reads it for file_area_read: kept in memory, with the path it was
// found at, while the file on disk is the same (one stat), since the line classifiers and the
// browser ask for an area record at every line they look a file up for.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"

namespace runtime {

class AreaRecords {
 public:
  /// Finds the native path of a DOS path; nullopt when it names none.
  using Resolve = std::function<std::optional<std::filesystem::path>(std::string_view dos_path)>;

  /// The record of a 1-based area number from the file at the DOS path `dos_path`; nullopt
  /// when the file cannot be read or holds no whole record of that number. The path is
  /// resolved again only when the file found last has changed or gone.
  std::optional<host::FileAreaRecord> read(std::string_view dos_path, const Resolve& resolve, int area);

 private:
  bool current(std::string_view dos_path) const;
  bool load(std::string_view dos_path, const Resolve& resolve);

  std::string dos_path_;
  std::filesystem::path path_;
  struct stat identity_ {};
  std::vector<host::FileAreaRecord> records_;
};

}  // namespace runtime
