/*
 * Feeds libarchive from a file descriptor through read, skip and seek callbacks, each of which
 * checks the deadline before it touches the file. The constructor goes step by step and returns at
 * the first failure, leaving opened_ false, and the destructor releases whatever had been acquired
 * by then. read_entry_data() draws on the same callbacks, so the deadline holds for member data
 * too.
 */
#include "runtime/archive/archive_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace runtime {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

ArchiveReader::ArchiveReader(const std::filesystem::path& path, Clock::time_point deadline)
    : library_(archive_library()), deadline_(deadline), buffer_(std::make_unique<char[]>(kBufferSize)) {
  if (!library_) return;
  // With O_NONBLOCK, opening a named pipe does not wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return;
  reader_ = library_->archive_read_new();
  if (!reader_) return;
  library_->archive_read_support_filter_all(reader_);
  library_->archive_read_support_format_all(reader_);
  // The callbacks get this object's address back, so it must stay in place while the reader lives.
  library_->archive_read_set_callback_data(reader_, this);
  library_->archive_read_set_read_callback(reader_, &ArchiveReader::read);
  library_->archive_read_set_skip_callback(reader_, &ArchiveReader::skip);
  library_->archive_read_set_seek_callback(reader_, &ArchiveReader::seek);
  // Opening already reads from the file to recognize its format, so the descriptor, buffer,
  // formats and callbacks must all be set up before.
  opened_ = library_->archive_read_open1(reader_) == ARCHIVE_OK;
}

ArchiveReader::~ArchiveReader() {
  // Freed while the descriptor its callbacks use is still open.
  if (reader_) library_->archive_read_free(reader_);
  if (fd_ >= 0) ::close(fd_);
}

bool ArchiveReader::past_deadline(archive* a) {
  if (Clock::now() < deadline_) return false;
  // Remembered, so that timed_out() can tell a deadline from a damaged file after libarchive
  // reports the failure.
  timed_out_ = true;
  library_->archive_set_error(a, ETIMEDOUT, "time limit");
  return true;
}

la_ssize_t ArchiveReader::read(archive* a, void* self, const void** buffer) {
  auto* reader = static_cast<ArchiveReader*>(self);
  if (reader->past_deadline(a)) return -1;
  ssize_t n;
  // A read interrupted by a signal is simply repeated.
  do n = ::read(reader->fd_, reader->buffer_.get(), kBufferSize);
  while (n < 0 && errno == EINTR);
  *buffer = reader->buffer_.get();
  // 0 tells libarchive that the file has ended, a negative number that reading failed.
  return n;
}

la_int64_t ArchiveReader::skip(archive* a, void* self, la_int64_t request) {
  auto* reader = static_cast<ArchiveReader*>(self);
  if (reader->past_deadline(a)) return ARCHIVE_FATAL;
  off_t here = ::lseek(reader->fd_, 0, SEEK_CUR);
  off_t end = ::lseek(reader->fd_, 0, SEEK_END);
  if (here < 0 || end < 0) return 0;  // not seekable: libarchive reads through instead
  // Skips no further than the end of the file: at 100 of 1000 bytes, a request for 2000 moves to
  // 1000 and returns 900. The position must be set again anyway, since finding the end moved it.
  off_t to = here + request < end ? here + request : end;
  ::lseek(reader->fd_, to, SEEK_SET);
  return to - here;
}

la_int64_t ArchiveReader::seek(archive* a, void* self, la_int64_t offset, int whence) {
  auto* reader = static_cast<ArchiveReader*>(self);
  if (reader->past_deadline(a)) return ARCHIVE_FATAL;
  off_t to = ::lseek(reader->fd_, offset, whence);
  return to < 0 ? ARCHIVE_FATAL : to;
}

std::string read_entry_data(const ArchiveReader& reader, std::size_t max_bytes) {
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < max_bytes) {
    // The last piece is cut to the limit: with 10000 bytes allowed, 8192 are asked for at most,
    // then what remains, 1808 after a full piece.
    la_ssize_t n = reader.library().archive_read_data(reader.get(), buffer, std::min(sizeof buffer, max_bytes - bytes.size()));
    // The end of the data and an error both stop here, and the bytes read so far are returned.
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace runtime
