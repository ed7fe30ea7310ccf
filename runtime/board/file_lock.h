// An advisory fcntl lock on a lock file, held for one read-modify-write of files that several
// nodes share (fcntl locks also hold on NFS). The lock file stays; removing it would race.
#pragma once

#include <filesystem>
#include <string>

namespace runtime {

class FileLock {
 public:
  /// Waits until the lock is this process's. When the lock file cannot be made or locked,
  /// held() is false and `error` says why.
  FileLock(const std::filesystem::path& path, std::string& error);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace runtime
