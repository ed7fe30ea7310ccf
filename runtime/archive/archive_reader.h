// An archive opened for reading with libarchive, every format and filter it knows, under a
// deadline: once it passes, every further read fails, so a huge or hostile archive cannot
// hold the caller.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/archive/archive_library.h"

namespace runtime {

class ArchiveReader {
 public:
  using Clock = std::chrono::steady_clock;

  /// Opens the archive; ok() tells whether libarchive knows its format (false when libarchive
  /// cannot be loaded).
  ArchiveReader(const std::filesystem::path& path, Clock::time_point deadline);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  bool ok() const { return opened_; }
  archive* get() const { return reader_; }
  /// REQUIRES: ok().
  const ArchiveLibrary& library() const { return *library_; }
  bool timed_out() const { return timed_out_ || Clock::now() >= deadline_; }

 private:
  static la_ssize_t read(archive* a, void* self, const void** buffer);
  static la_int64_t skip(archive* a, void* self, la_int64_t request);
  static la_int64_t seek(archive* a, void* self, la_int64_t offset, int whence);
  bool past_deadline(archive* a);

  const ArchiveLibrary* library_;
  archive* reader_ = nullptr;
  int fd_ = -1;
  bool opened_ = false;
  bool timed_out_ = false;
  Clock::time_point deadline_;
  std::unique_ptr<char[]> buffer_;
};

/// At most `max_bytes` of the data of the entry just read. REQUIRES: reader.ok().
std::string read_entry_data(const ArchiveReader& reader, std::size_t max_bytes);

}  // namespace runtime
