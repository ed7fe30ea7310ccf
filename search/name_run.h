// Names of one area that a search scans the area's listing for at once.
#pragma once

#include <cstddef>

namespace search {

/// A run of more names is scanned in parts of this many.
inline constexpr std::size_t kRunNames = 4096;
/// The most characters of a name a run holds: an index record's name, or an entry's name as the
/// keyword search keeps it.
inline constexpr std::size_t kLongestName = 16;

/// Names in the order their scans' output is written, all of one area.
struct NameRun {
  char names[kRunNames][kLongestName + 1];
  std::size_t count = 0;
};

}  // namespace search
