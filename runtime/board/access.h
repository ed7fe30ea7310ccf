// Who may use a file area: the host's reading of an area's 6-byte access field.
#pragma once

#include <cstdint>

namespace runtime {

/// Bytes 0-1: the lowest security level (16-bit LE); bytes 2-5: flags the caller must all hold
/// (32-bit LE). All zero: every caller.
inline bool may_use_area(const std::uint8_t (&access)[6], int level, std::uint32_t flags) {
  int needed_level = access[0] | (access[1] << 8);
  std::uint32_t needed_flags = static_cast<std::uint32_t>(access[2]) | (access[3] << 8) |
                               (access[4] << 16) | (static_cast<std::uint32_t>(access[5]) << 24);
  return level >= needed_level && (flags & needed_flags) == needed_flags;
}

}  // namespace runtime
