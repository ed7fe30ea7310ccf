#include "runtime/archive/archive_member.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

#include "support/ascii_case.h"

namespace runtime {

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::string read_data(archive* reader, std::size_t max_bytes) {
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < max_bytes) {
    la_ssize_t n = archive_read_data(reader, buffer, std::min(sizeof buffer, max_bytes - bytes.size()));
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

std::optional<ArchiveMember> read_archive_member(const std::filesystem::path& path,
                                                 std::initializer_list<std::string_view> names,
                                                 const ArchiveLimits& limits) {
  ArchivePtr reader(archive_read_new(), archive_read_free);
  if (!reader) return std::nullopt;
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_all(reader.get());
  if (archive_read_open_filename(reader.get(), path.c_str(), 16384) != ARCHIVE_OK) return std::nullopt;
  std::vector<std::optional<ArchiveMember>> found(names.size());
  archive_entry* entry = nullptr;
  for (std::size_t seen = 0; seen < limits.max_entries; ++seen) {
    int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF || status == ARCHIVE_FATAL) break;
    const char* name = archive_entry_pathname(entry);
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) continue;
    if (!name || archive_entry_filetype(entry) != AE_IFREG) continue;
    std::size_t rank = 0;
    for (std::string_view wanted : names) {
      if (support::ascii_equal_ignoring_case(name, wanted) && !found[rank]) found[rank] = ArchiveMember{name, read_data(reader.get(), limits.max_bytes)};
      ++rank;
    }
    if (found.front()) break;  // the first name is the one most wanted
  }
  for (auto& member : found) {
    if (member) return member;
  }
  return std::nullopt;
}

}  // namespace runtime
