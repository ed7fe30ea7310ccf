/*
 * Answers record requests from a copy of the whole file in memory. read() asks current() whether
 * the file still matches the identity taken at loading, and calls load() when it does not. load()
 * empties path_ first and sets it only on success, so after a failure the next request tries
 * again.
 */
#include "runtime/board/area_records.h"

#include <cstring>

#include "runtime/board/durable_file.h"

namespace runtime {

namespace {

// A file replaced by renaming another over it has a different inode, even with the same size and
// time.
bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

bool AreaRecords::current(std::string_view dos_path) const {
  struct stat now {};
  return !path_.empty() && dos_path == dos_path_ && ::stat(path_.c_str(), &now) == 0 && same_file(now, identity_);
}

bool AreaRecords::load(std::string_view dos_path, const Resolve& resolve) {
  path_.clear();
  records_.clear();
  std::optional<std::filesystem::path> path = resolve(dos_path);
  // Taken before the bytes are read, so a change made in between shows up as a difference at the
  // next request.
  if (!path || ::stat(path->c_str(), &identity_) != 0 || !S_ISREG(identity_.st_mode)) return false;
  WholeFile file = read_whole_file(*path);
  if (file.state != WholeFile::State::kRead) return false;
  records_.resize(file.bytes.size() / sizeof(host::FileAreaRecord));  // whole records only
  if (!records_.empty()) std::memcpy(records_.data(), file.bytes.data(), records_.size() * sizeof(host::FileAreaRecord));
  dos_path_ = dos_path;
  path_ = std::move(*path);
  return true;
}

std::optional<host::FileAreaRecord> AreaRecords::read(std::string_view dos_path, const Resolve& resolve, int area) {
  if (!current(dos_path) && !load(dos_path, resolve)) return std::nullopt;
  // Area numbers start at 1, so area 1 is at index 0.
  if (area < 1 || static_cast<std::size_t>(area) > records_.size()) return std::nullopt;
  // A copy, so terminating its strings leaves the cached record as the file holds it.
  host::FileAreaRecord record = records_[static_cast<std::size_t>(area - 1)];
  host::terminate_strings(record);
  return record;
}

}  // namespace runtime
