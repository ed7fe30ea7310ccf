// Reading one small member out of an archive in a format libarchive reads (zip, lha, rar,
// 7z, tar and its compressions), without unpacking anything to disk.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct ArchiveLimits {
  std::size_t max_entries = 4096;      ///< entries looked at before giving up
  std::size_t max_bytes = 64 * 1024;   ///< bytes read of the member; the rest is left
  std::chrono::milliseconds max_time{5000};  ///< reading stops then, as if the archive ended
};

struct ArchiveMember {
  std::string name;   ///< as the archive spells it
  std::string bytes;  ///< at most max_bytes of its content
};

/// The first name of `names` (compared without regard to case, A to Z) that the archive holds
/// as a regular file at its top level, with its content; nullopt when the file is no archive
/// libarchive reads, holds none of them within the limits, or cannot be read.
std::optional<ArchiveMember> read_archive_member(const std::filesystem::path& archive,
                                                 std::initializer_list<std::string_view> names,
                                                 const ArchiveLimits& limits = {});

}  // namespace runtime
