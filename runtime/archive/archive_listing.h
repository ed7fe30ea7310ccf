// An archive's table of contents, read within limits of size, entries and time, with the text
// a FILE_ID.DIZ or DESC.SDI at its top level holds.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/archive/archive_member.h"

namespace runtime {

struct ArchiveListingLimits {
  std::uintmax_t max_file_bytes = 64ull * 1024 * 1024;  ///< a larger archive is not looked into
  std::size_t max_entries = 10000;   ///< entries read before the rest is left
  std::size_t entries_kept = 200;    ///< entries returned; the others are only counted
  std::size_t max_text_bytes = 4096;
  std::chrono::milliseconds max_time{2000};
};

struct ArchiveListEntry {
  std::string name;
  std::uintmax_t size;
  std::optional<std::time_t> modified;
};

struct ArchiveListing {
  enum class Status { kListed, kUnreadable, kDamaged, kTooLarge, kTooSlow } status = Status::kListed;
  std::vector<ArchiveListEntry> entries;  ///< at most entries_kept
  std::size_t total = 0;                  ///< entries read, kept or not
  std::optional<ArchiveMember> text;      ///< FILE_ID.DIZ, else DESC.SDI
};

/// The archive's entries in their order; a file no format of libarchive's reads (ARJ among
/// them) is unreadable. Never reads past the limits.
ArchiveListing list_archive(const std::filesystem::path& path, const ArchiveListingLimits& limits = {});

}  // namespace runtime
