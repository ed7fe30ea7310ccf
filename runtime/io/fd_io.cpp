/*
 * Small helpers over raw descriptors that hide partial writes, interrupted calls and the ambiguity
 * of a hang-up. Input is polled with a zero timeout before it is read, so a quiet line returns at
 * once, while writing may block until the bytes are taken.
 */
#include "runtime/io/fd_io.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace runtime {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take only part of the bytes; the loop goes on with the rest.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

ssize_t read_ready(int fd, char* buffer, std::size_t size) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return 0;
  ssize_t n = ::read(fd, buffer, size);
  // Interrupted or nothing there after all: the line is still up, so this must not look like end
  // of input.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  // read() returns 0 at end of input, which becomes -1 because 0 already means "nothing yet" here.
  return n <= 0 ? -1 : n;
}

// A hung-up pseudo-terminal or socket also polls readable: only bytes still to be read (keys
// typed before the hang-up) keep the line up until they are taken.
bool hung_up(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL))) return false;
  int count = 0;
  // If the count cannot be had, as on a closed descriptor, the line counts as hung up.
  return !(::ioctl(fd, FIONREAD, &count) == 0 && count > 0);
}

bool is_tcp_socket(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  int type = 0;
  socklen_t type_size = sizeof type;
  // getsockname() fails on anything but a socket; the family then rules out Unix sockets and the
  // type rules out UDP.
  return ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
         (address.ss_family == AF_INET || address.ss_family == AF_INET6) &&
         ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &type_size) == 0 && type == SOCK_STREAM;
}

void send_without_delay(int tcp_fd) {
  // The result is not checked: on failure small writes may merely be held back.
  int on = 1;
  ::setsockopt(tcp_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace runtime
