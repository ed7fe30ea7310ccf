// The host's look into an archive: its table of contents through the archive reader that the
// board tool's describe uses too.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/files.h"
#include "runtime/archive/archive_library.h"
#include "runtime/archive/archive_listing.h"
#include "runtime/dos/dir_search.h"
#include "runtime/session/session.h"

namespace host {

namespace {

// Names and text come from the archive: no control byte of theirs reaches the caller's
// terminal as one.
void copy_shown(char* field, std::size_t size, std::string_view text, bool keep_line_ends) {
  // `size` must be at least 1: one byte is kept for the NUL, and longer text is cut.
  std::size_t n = std::min(text.size(), size - 1);
  for (std::size_t i = 0; i < n; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    bool line_end = keep_line_ends && (byte == '\n' || byte == '\r');
    // An escape byte between 'a' and 'b' shows as "a?b" in a name and as "a b" in the text, where
    // line ends also stay.
    if (byte < 0x20 && !line_end) field[i] = keep_line_ends ? ' ' : '?';
    else field[i] = static_cast<char>(byte);
  }
  field[n] = '\0';
}

// The switch has no default, so a compiler that checks enum switches can point out a status added
// later; the return after it covers values outside the enum.
std::int16_t status_of(runtime::ArchiveListing::Status status) {
  using Status = runtime::ArchiveListing::Status;
  switch (status) {
    case Status::kListed: return kArchiveListed;
    case Status::kUnreadable: return kArchiveUnreadable;
    case Status::kDamaged: return kArchiveDamaged;
    case Status::kTooLarge: return kArchiveTooLarge;
    case Status::kTooSlow: return kArchiveTooSlow;
  }
  return kArchiveUnreadable;
}

// Without libarchive every archive reads as unreadable; the sysop's log says why, once.
void log_missing_library() {
  static bool logged = false;
  // `logged` is set only once there is a problem to tell, so an archive that is merely unreadable
  // does not use up the one message.
  const std::string& problem = runtime::archive_library_problem();
  if (logged || problem.empty()) return;
  logged = true;
  runtime::Session::current().files().log("Archives are not looked into: " + problem);
}

}  // namespace

int archive_list(const char* path, ArchiveList& list) {
  runtime::ArchiveListingLimits limits;
  // The loop that fills list.entries has no bound of its own: it counts on list_archive returning
  // no more entries than this, so the limit must not exceed the array.
  limits.entries_kept = kArchiveEntriesKept;
  // Cleared first, so that every return leaves a defined list: count 0, empty texts, and a zero
  // date and time for entries that carry none.
  std::memset(&list, 0, sizeof list);
  list.size_limit_mb = static_cast<std::int32_t>(limits.max_file_bytes / (1024 * 1024));
  // The answer for a path that cannot be mapped or is no regular file; size_limit_mb is already
  // set by then.
  list.status = kArchiveUnreadable;
  auto native = runtime::Session::current().files().native_path(path);
  std::error_code ec;
  // With the error_code overload a failing file check reads as "no regular file" instead of
  // throwing.
  if (!native || !std::filesystem::is_regular_file(*native, ec)) return list.status;
  runtime::ArchiveListing listing = runtime::list_archive(*native, limits);
  list.status = status_of(listing.status);
  if (listing.status == runtime::ArchiveListing::Status::kUnreadable) log_missing_library();
  // `total` comes from the listing and not from the entries copied below, so it may be larger than
  // `count`.
  list.total = static_cast<std::int32_t>(std::min<std::size_t>(listing.total, INT32_MAX));
  for (const runtime::ArchiveListEntry& entry : listing.entries) {
    ArchiveEntry& kept = list.entries[list.count++];
    copy_shown(kept.name, sizeof kept.name, entry.name, false);
    // The field has 32 bits: a 5 GB entry is shown as 4294967295 bytes instead of wrapping round
    // to about 1 GB.
    kept.size = static_cast<std::uint32_t>(std::min<std::uintmax_t>(entry.size, UINT32_MAX));
    if (entry.modified) {
      kept.date = runtime::dos_date(*entry.modified);
      kept.time = runtime::dos_time(*entry.modified);
    }
  }
  if (listing.text) {
    copy_shown(list.text_name, sizeof list.text_name, listing.text->name, false);
    copy_shown(list.text, sizeof list.text, listing.text->bytes, true);
  }
  return list.status;
}

}  // namespace host
