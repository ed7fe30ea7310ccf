/*
 * Walks an archive's headers in order and builds its listing until the archive ends or a limit is
 * reached. list_archive() checks the file's size before opening it, then passes each entry that is
 * not a directory to keep_entry(), which counts and stores it, and to keep_text(), which may read
 * its data. Both work on the current header, so they must run before the next one is read. A stop
 * on an error or on time sets the status and keeps what was gathered so far.
 */
#include "runtime/archive/archive_listing.h"

#include <system_error>

#include "runtime/archive/archive_reader.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

using Status = ArchiveListing::Status;

// The top-level description files, most wanted first.
constexpr std::string_view kTextNames[] = {"FILE_ID.DIZ", "DESC.SDI"};

// A lower rank is more wanted. The whole path is compared, so "docs/FILE_ID.DIZ" does not match
// and only top-level files count.
int text_rank(const char* name) {
  for (int i = 0; i < 2; ++i) {
    if (support::ascii_equal_ignoring_case(name, kTextNames[i])) return i;
  }
  return -1;
}

void keep_text(const ArchiveReader& reader, archive_entry* entry, const ArchiveListingLimits& limits,
               int& best_rank, ArchiveListing& listing) {
  const ArchiveLibrary& la = reader.library();
  const char* name = la.archive_entry_pathname(entry);
  if (!name || la.archive_entry_filetype(entry) != AE_IFREG) return;
  int rank = text_rank(name);
  // Only a better rank replaces the text: FILE_ID.DIZ (0) displaces an earlier DESC.SDI (1), while
  // the reverse order or a second file of the same name changes nothing.
  if (rank < 0 || (best_rank >= 0 && rank >= best_rank)) return;
  best_rank = rank;
  listing.text = ArchiveMember{name, read_entry_data(reader, limits.max_text_bytes)};
}

void keep_entry(const ArchiveLibrary& la, archive_entry* entry, const ArchiveListingLimits& limits,
                ArchiveListing& listing) {
  // Counted before the test below, so the total includes entries that are not kept.
  ++listing.total;
  if (listing.entries.size() >= limits.entries_kept) return;
  const char* name = la.archive_entry_pathname(entry);
  ArchiveListEntry kept{name ? name : "", 0, std::nullopt};
  // An entry whose size is not recorded keeps the size 0.
  if (la.archive_entry_size_is_set(entry) && la.archive_entry_size(entry) > 0) {
    kept.size = static_cast<std::uintmax_t>(la.archive_entry_size(entry));
  }
  if (la.archive_entry_mtime_is_set(entry)) kept.modified = la.archive_entry_mtime(entry);
  listing.entries.push_back(std::move(kept));
}

}  // namespace

ArchiveListing list_archive(const std::filesystem::path& path, const ArchiveListingLimits& limits) {
  ArchiveListing listing;
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return {Status::kUnreadable, {}, 0, std::nullopt};
  if (size > limits.max_file_bytes) return {Status::kTooLarge, {}, 0, std::nullopt};
  ArchiveReader reader(path, ArchiveReader::Clock::now() + limits.max_time);
  if (!reader.ok()) {
    listing.status = reader.timed_out() ? Status::kTooSlow : Status::kUnreadable;
    return listing;
  }
  const ArchiveLibrary& la = reader.library();
  int best_rank = -1;
  archive_entry* entry = nullptr;
  while (listing.total < limits.max_entries) {
    int status = la.archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) return listing;
    // A header with a mere warning passes this test and is listed like a good one.
    if (status == ARCHIVE_FATAL || status == ARCHIVE_RETRY) {
      // Time is asked about first, because a read refused at the deadline also ends in a fatal
      // status and would pass for damage.
      if (reader.timed_out()) listing.status = Status::kTooSlow;
      // No format took the file: it is none libarchive knows, not a damaged one.
      else listing.status = la.archive_format(reader.get()) == 0 ? Status::kUnreadable : Status::kDamaged;
      return listing;
    }
    // Directories are neither listed nor counted towards max_entries.
    if (la.archive_entry_filetype(entry) == AE_IFDIR) continue;
    keep_entry(la, entry, limits, listing);
    keep_text(reader, entry, limits, best_rank, listing);
    // Reading the text may have used up the time; the entry just added stays in the listing.
    if (reader.timed_out()) {
      listing.status = Status::kTooSlow;
      return listing;
    }
  }
  return listing;  // the rest is only counted as "more" by the caller
}

}  // namespace runtime
