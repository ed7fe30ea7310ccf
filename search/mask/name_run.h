// The fitting names of one area that the mask search scans the area's listing for at once.
#pragma once

#include <cstddef>

#include "host/records.h"

namespace search {

/// A run of more names of one area is scanned in parts of this many.
inline constexpr std::size_t kRunNames = 4096;
/// The most characters of a name: the index record's last byte ends it.
inline constexpr std::size_t kLongestName = sizeof(host::FileIndexRecord::name) - 1;

/// Names of index records of one area in index order; records of other areas between them are
/// left out.
struct NameRun {
  char names[kRunNames][sizeof(host::FileIndexRecord::name)];
  std::size_t count;
};

}  // namespace search
