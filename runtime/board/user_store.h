// Callers' user records and tagged-file lists, one file each in the users folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "host/user_record.h"

namespace runtime {

using UserRecord = std::array<std::uint8_t, host::kUserRecordSize>;

/// A new caller's record: area 1, group 1, day.month.year dates, level 10, today's dates.
UserRecord new_user_record(std::string_view name, const std::uint8_t today[3]);

class UserStore {
 public:
  explicit UserStore(std::filesystem::path users_dir) : dir_(std::move(users_dir)) {}
  /// The record of a caller; false when there is none or it is short.
  bool load(std::string_view name, UserRecord& record) const;
  /// Writes the record whole (to a new file, then renamed); false when it cannot.
  bool save(std::string_view name, const UserRecord& record) const;
  /// The caller's tagged files, empty when none were kept.
  std::vector<host::TaggedFile> load_tags(std::string_view name) const;
  /// Replaces the caller's kept tags whole; false when it cannot.
  bool save_tags(std::string_view name, const std::vector<host::TaggedFile>& tags) const;
  /// The file of a caller's record: the name in lower case, other than letters and digits '_'.
  std::filesystem::path record_path(std::string_view name) const;
  /// The name a caller known by `names` (preferred first) is kept under: the first that has a
  /// record, else the first. REQUIRES: names is not empty.
  std::string kept_name(const std::vector<std::string>& names) const;

 private:
  std::filesystem::path dir_;
};

/// Writes bytes to a new file beside `path` and renames it over, so a reader never sees half.
/// Returns false, leaving the old file, when it cannot.
bool replace_file(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace runtime
