/*
 * Takes an exclusive lock on a file, waiting as long as another process holds it, and gives it up
 * when the object is destroyed.
 */
#include "runtime/board/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

FileLock::FileLock(const std::filesystem::path& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot open the lock " + path.string() + ": " + std::strerror(errno);
    return;
  }
  // The zeroed start and length make the lock cover the whole file, however long it grows.
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  int result;
  do {
    result = ::fcntl(fd, F_SETLKW, &whole);
  } while (result != 0 && errno == EINTR);  // a hang-up signal; the session notices it later
  if (result != 0) {
    error = "cannot lock " + path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  // Set only once the lock is won, so held() is false after either failure.
  fd_ = fd;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace runtime
