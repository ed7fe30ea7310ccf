// The directory searches of findfirst and findnext: the host keeps each search's entries, the
// module's FindData carries the search's id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/files.h"
#include "runtime/dos/dir_search.h"
#include "runtime/dos/dos_path.h"

namespace runtime {

class DirectorySearches {
 public:
  /// Begins a search and fills `found` with its first entry; the search's id, nullopt when
  /// nothing matches.
  std::optional<std::uint32_t> begin(const char* pattern, int attributes, const DriveMap& drives,
                                     host::FindData* found);
  /// Fills `found` with the next entry of its search; false when the search is done or unknown.
  bool next(host::FindData* found);
  /// Drops a search; nothing when it is gone already.
  void end(std::uint32_t id) { searches_.erase(id); }

 private:
  struct Search {
    std::vector<DirEntry> entries;
    std::size_t next = 0;
  };

  bool fill(host::FindData* found, std::uint32_t id);

  std::map<std::uint32_t, Search> searches_;
  std::uint32_t next_id_ = 1;
};

}  // namespace runtime
