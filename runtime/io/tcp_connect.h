// The line a door opens itself: a TCP connection to the host that listens for its doors.
#pragma once

#include <string>

namespace runtime {

/// Connects to `host` (a name or an address) on `port`; the socket (closed on exec), or -1
/// with `error`.
int connect_tcp(const std::string& host, const std::string& port, std::string& error);

}  // namespace runtime
