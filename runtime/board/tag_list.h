// A caller's tagged-file list: at most 259 files, names compared without regard to A-Z case,
// kept on disk as a plain sequence of TaggedFile records. Several nodes of one caller share
// the file: every change is applied, under the caller's lock, to the list as it is on disk and
// written back whole, so no node writes a stale copy over another's tags.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/records.h"

namespace runtime {

/// Where the store's failures go (the host's log, or a tool's standard error).
using StoreLog = std::function<void(const std::string&)>;

/// Whether two tags name the same file: the same area and the same name in any A-Z case.
bool same_tag(const host::TaggedFile& a, const host::TaggedFile& b);

class TagList {
 public:
  TagList() = default;
  TagList(std::filesystem::path file, std::filesystem::path lock, int node, StoreLog log);

  /// Reads the list as it is on disk; an unreadable file is logged and leaves the list empty.
  void load();
  const std::vector<host::TaggedFile>& entries() const { return entries_; }
  bool contains(const host::TaggedFile& file) const;
  /// Tags a file; false when it is not tagged afterwards (the list held 259 others).
  bool add(const host::TaggedFile& file);
  /// Removes the file's tag (same name in any case, same area).
  void remove(const host::TaggedFile& file);
  /// Removes the tags of all these files with one write.
  void remove_each(const std::vector<host::TaggedFile>& files);
  void clear();
  /// Writes the changes that an earlier write could not keep; true when none are left.
  bool flush();

 private:
  struct Change {
    enum class Kind { kAdd, kRemove, kClear };
    Kind kind;
    host::TaggedFile file;
  };

  void change(std::vector<Change> changes);
  /// Applies the changes not yet on disk to the list; drops an add the full list refuses.
  void replay(std::vector<host::TaggedFile>& list);

  std::filesystem::path file_;
  std::filesystem::path lock_;
  int node_ = 0;
  StoreLog log_;
  std::vector<host::TaggedFile> entries_;  ///< the list on disk with the pending changes applied
  std::vector<Change> pending_;            ///< changes that no write has kept yet
};

}  // namespace runtime
