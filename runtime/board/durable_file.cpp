/*
 * Reads files whole and replaces them in a way that leaves either the old content or the new. A
 * replacement is written to a temporary file, flushed, renamed over the target and followed by a
 * flush of the folder; that order is what makes it survive a crash. Failures are carried back as
 * text built from errno, so each message is made right after the call that failed.
 */
#include "runtime/board/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace runtime {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Owns one descriptor and closes it on every way out of a function. Copying is barred because two
// owners would close the same number twice. A negative value, from a failed open, is held but not
// closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports the error close gives (NFS reports a failed write there).
  int close() {
    int result = ::close(fd_);
    // Keeps the destructor from closing again, when the number might already belong to another
    // file.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// write may take fewer bytes than offered, so the loop moves on by what was taken until nothing is
// left.
bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// For "a.dat", node 3 and process 4711 this gives "a.dat.node3.pid4711.new". It stays in the
// target's folder because rename cannot cross file systems.
std::filesystem::path temporary_beside(const std::filesystem::path& path, int node) {
  std::filesystem::path temporary = path;
  temporary += ".node" + std::to_string(node) + ".pid" + std::to_string(::getpid()) + ".new";
  return temporary;
}

// Writes the temporary file whole and flushed; the error names the step that failed.
bool write_temporary(const std::filesystem::path& temporary, const void* data, std::size_t size,
                     std::string& error) {
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (out.get() < 0) {
    error = failure("cannot create", temporary, errno);
    return false;
  }
  if (!write_all(out.get(), static_cast<const char*>(data), size)) {
    error = failure("cannot write", temporary, errno);
    return false;
  }
  // Must come before the rename: otherwise a crash could leave the new name on disk without its
  // bytes.
  if (::fsync(out.get()) != 0) {
    error = failure("cannot flush", temporary, errno);
    return false;
  }
  if (out.close() != 0) {
    error = failure("cannot close", temporary, errno);
    return false;
  }
  return true;
}

}  // namespace

WholeFile read_whole_file(const std::filesystem::path& path, std::size_t limit) {
  WholeFile file;
  Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) {
    // A missing file is no failure: the state stays kMissing and error stays empty.
    if (errno == ENOENT) return file;
    file.state = WholeFile::State::kFailed;
    file.error = failure("cannot read", path, errno);
    return file;
  }
  struct stat info{};
  // Asks the open descriptor, not the path, so the answer is about the very file being read.
  if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    file.state = WholeFile::State::kFailed;
    file.error = "cannot read " + path.string() + ": not a plain file";
    return file;
  }
  // Room for the file as it is and a byte more, which finds its end in one read; more if it grew.
  file.bytes.resize(std::min(limit, static_cast<std::size_t>(info.st_size) + 1));
  std::size_t filled = 0;
  while (filled < limit) {
    // Reached when the file outgrew its room: 101 bytes become 202, or the limit if that is
    // smaller. The loop runs only with a limit above 0, so the buffer holds at least one byte and
    // doubling makes it larger.
    if (filled == file.bytes.size()) file.bytes.resize(std::min(limit, 2 * filled));
    ssize_t n = ::read(in.get(), file.bytes.data() + filled, file.bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.state = WholeFile::State::kFailed;
      file.error = failure("cannot read", path, errno);
      file.bytes.clear();
      return file;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  file.bytes.resize(filled);
  file.state = WholeFile::State::kRead;
  return file;
}

bool sync_folder(const std::filesystem::path& folder) {
  // A path without a folder part has an empty parent, which stands for the working directory.
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool replace_file(const std::filesystem::path& path, const void* data, std::size_t size, std::string* error,
                  int node) {
  std::string failed;
  std::filesystem::path temporary = temporary_beside(path, node);
  bool replaced = write_temporary(temporary, data, size, failed);
  if (replaced && ::rename(temporary.c_str(), path.c_str()) != 0) {
    failed = failure("cannot rename " + temporary.string() + " to", path, errno);
    replaced = false;
  }
  if (!replaced) {
    ::unlink(temporary.c_str());
  } else if (!sync_folder(path.parent_path())) {
    // The rename has already happened, so the result stays true and only the error text tells of
    // this.
    failed = failure("cannot flush the folder of", path, errno);
  }
  if (error) *error = failed;
  return replaced;
}

}  // namespace runtime
