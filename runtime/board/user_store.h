// Callers' user records and tagged-file lists, one file each in the users folder.
//
// A caller's files are named by the upper-cased name with every byte other than A-Z and 0-9
// written as %XX ("Bob Smith" is BOB%20SMITH.usr and BOB%20SMITH.tag), so names equal without
// regard to A-Z case are one caller and any two other names have files of their own.
// BOB%20SMITH.lock is the lock every read-modify-write of the two files holds.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "host/user_record.h"
#include "runtime/board/tag_list.h"

namespace runtime {

using UserRecord = std::array<std::uint8_t, host::kUserRecordSize>;

/// A new caller's record: area 1, group 1, day.month.year dates, level 10, today's dates.
UserRecord new_user_record(std::string_view name, const std::uint8_t today[3]);

class UserStore {
 public:
  /// `node` goes into the names of temporary files; `log` receives every failure.
  explicit UserStore(std::filesystem::path users_dir, int node = 0, StoreLog log = {});

  /// The record of a caller; false when there is none. A record file shorter than a record or
  /// unreadable is kept aside as NAME.usr.bad (NAME.usr.2.bad, ... when that exists) and
  /// logged. A record under the earlier file name (lower case, other bytes '_') is moved to
  /// this one, with its tags, when the name in it is `name` or one of `other_names`.
  bool load(std::string_view name, UserRecord& record, std::span<const std::string_view> other_names = {}) const;
  /// Writes the caller's record under the lock, built on the record as it is on disk: the bytes
  /// where `record` differs from `base` (the record as this side last read or wrote it) are
  /// this side's change, the others are kept from the disk, so a change another node made
  /// meanwhile stays. Afterwards both hold what was written. False when it cannot be written
  /// (logged); both are then left as they were, for the next try.
  bool save(std::string_view name, UserRecord& record, UserRecord& base) const;
  /// The caller's tagged-file list, not yet loaded.
  TagList tag_list(std::string_view name) const;
  /// The caller's tagged files as they are on disk.
  std::vector<host::TaggedFile> load_tags(std::string_view name) const;

  std::filesystem::path record_path(std::string_view name) const;
  std::filesystem::path tag_path(std::string_view name) const;
  /// The name a caller known by `names` (preferred first) is kept under: the first that has a
  /// record (under either file naming), else the first. REQUIRES: names is not empty.
  std::string kept_name(const std::vector<std::string>& names) const;

 private:
  std::filesystem::path file_of(std::string_view name, std::string_view extension) const;
  void take_over_earlier_file(std::string_view name, std::span<const std::string_view> other_names) const;
  void keep_aside(const std::filesystem::path& path, const std::string& problem) const;
  void note(const std::string& text) const;

  std::filesystem::path dir_;
  int node_;
  StoreLog log_;
};

}  // namespace runtime
