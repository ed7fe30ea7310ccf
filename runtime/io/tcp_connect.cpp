/*
 * Opens a TCP connection by resolving the host and trying its addresses in the resolver's order
 * until one accepts. The caller owns the returned socket; `error` is written only on failure.
 */
#include "runtime/io/tcp_connect.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace runtime {

int connect_tcp(const std::string& host, const std::string& port, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver may list the same address several times.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int failed = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found)) {
    // The resolver has its own error codes, which strerror() would misread.
    error = "cannot connect to " + host + ":" + port + ": " + ::gai_strerror(failed);
    return -1;
  }
  // Frees the address list on every return below.
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  int last_error = 0;
  for (addrinfo* a = found; a; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      last_error = errno;
      continue;
    }
    int connected;
    while ((connected = ::connect(fd, a->ai_addr, a->ai_addrlen)) < 0 && errno == EINTR) {
    }
    if (connected == 0) return fd;
    // Saved before close(), which may change errno; if all addresses fail, the last one's error is
    // reported.
    last_error = errno;
    ::close(fd);
  }
  error = "cannot connect to " + host + ":" + port + ": " + std::strerror(last_error);
  return -1;
}

}  // namespace runtime
