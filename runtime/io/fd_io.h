// Reading and writing a line's descriptors without blocking on input.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace runtime {

/// Writes all of `bytes`; false when the descriptor fails.
bool write_all(int fd, std::string_view bytes);

/// Reads what has arrived: the count, 0 when nothing is there, -1 at end of input or on an error.
ssize_t read_ready(int fd, char* buffer, std::size_t size);

/// True when the peer hung up and nothing is left to read.
bool hung_up(int fd);

/// True when the descriptor is an open TCP connection (IPv4 or IPv6).
bool is_tcp_socket(int fd);

/// Sends each write at once instead of holding small ones back (Nagle's algorithm): keys are
/// echoed without delay, and a ZMODEM window's last bytes do not wait for an acknowledgement.
void send_without_delay(int tcp_fd);

}  // namespace runtime
