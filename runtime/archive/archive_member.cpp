/*
 * Looks through an archive for the wanted names and returns the content of the best one found.
 * Matches go into one slot per name, and the first filled slot wins, so the order of the names
 * decides and not the order in the archive.
 */
#include "runtime/archive/archive_member.h"

#include <vector>

#include "runtime/archive/archive_reader.h"
#include "support/ascii_case.h"

namespace runtime {

std::optional<ArchiveMember> read_archive_member(const std::filesystem::path& path,
                                                 std::initializer_list<std::string_view> names,
                                                 const ArchiveLimits& limits) {
  ArchiveReader reader(path, ArchiveReader::Clock::now() + limits.max_time);
  if (!reader.ok()) return std::nullopt;
  const ArchiveLibrary& la = reader.library();
  std::vector<std::optional<ArchiveMember>> found(names.size());
  archive_entry* entry = nullptr;
  for (std::size_t seen = 0; seen < limits.max_entries; ++seen) {
    int status = la.archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF || status == ARCHIVE_FATAL) break;
    const char* name = la.archive_entry_pathname(entry);
    // Other failures skip the entry, but it still counts towards max_entries, so the loop comes to
    // an end.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) continue;
    if (!name || la.archive_entry_filetype(entry) != AE_IFREG) continue;
    std::size_t rank = 0;
    for (std::string_view wanted : names) {
      // A filled slot is kept, so the first of several entries with the same name wins.
      if (support::ascii_equal_ignoring_case(name, wanted) && !found[rank]) {
        found[rank] = ArchiveMember{name, read_entry_data(reader, limits.max_bytes)};
      }
      ++rank;
    }
    if (found.front()) break;  // the first name is the one most wanted
  }
  // Reached with the first slot empty when only less wanted names were found; the earliest of
  // those is returned.
  for (auto& member : found) {
    if (member) return member;
  }
  return std::nullopt;
}

}  // namespace runtime
