/*
 * Plays the caller on one end of a local socket pair and lets a TelnetLine work on the other, so
 * that the raw bytes on the wire can be compared with the keys a door gets. A TelnetLine sends its
 * option offers as soon as it is built, which is why a test that compares later output first takes
 * them off the socket. The transfer test runs a callback on descriptors that the line relays to
 * the caller. The last test uses an FdLine, without the telnet layer.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "runtime/download/download.h"
#include "runtime/io/fd_io.h"
#include "runtime/io/telnet_line.h"

namespace {

using namespace std::string_literals;

// The caller's end of a connection, read and written as raw bytes.
struct Connection {
  int fds[2];
  Connection() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  ~Connection() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int door() const { return fds[0]; }
  void send(const std::string& bytes) const { runtime::write_all(fds[1], bytes); }
  // Stops as soon as read_ready gives zero or less, so with the connection still open it returns
  // what has come so far, or an empty string.
  std::string received() const {
    std::string bytes;
    char buffer[512];
    for (ssize_t n; (n = runtime::read_ready(fds[1], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }
};

std::string keys_of(runtime::Line& line) {
  std::string keys;
  while (auto byte = line.read_byte()) keys += static_cast<char>(*byte);
  return keys;
}

TEST(TelnetLine, OffersWhatADoorNeedsAndDoublesEveryFfItSends) {
  Connection caller;
  runtime::TelnetLine line(caller.door(), caller.door());
  // WILL BINARY, DO BINARY, WILL ECHO, WILL SGA, DO SGA
  EXPECT_EQ(caller.received(), "\xff\xfb\x00\xff\xfd\x00\xff\xfb\x01\xff\xfb\x03\xff\xfd\x03"s);
  // The literals are split because a "b" right after \xff would be read as part of the hex escape.
  line.write("a\xff" "b\xff\xff");
  EXPECT_EQ(caller.received(), "a\xff\xff" "b\xff\xff\xff\xff");
}

TEST(TelnetLine, CommandsAndSubnegotiationsAreNoKeysAndEnterIsOneCr) {
  struct Case {
    std::vector<std::string> sent;  ///< one write each
    std::string keys;
  };
  // In "\r\r\n\n" the first CR is a key by itself, the second takes the LF after it along, and the
  // last LF, with no CR before it, stays a key.
  const Case cases[] = {
      {{"\xff\xfa\x1f\x00\x64\x00\x1e\xff\xf0"s}, ""},  // NAWS 100x30
      {{"x\xff\xf1y\xff\xf9z"}, "xyz"},                 // NOP, GA
      {{"\xff\xfd\x18\xff\xfb\x1f" "d"}, "d"},           // DO TTYPE, WILL NAWS
      {{"\xff\xfa\x1f\x00"s, "\x71\x00\x1e\xff\xf0q"s}, "q"},  // a subnegotiation cut in two
      {{"a\r\0b"s}, "a\rb"},
      {{"a\r\nb"}, "a\rb"},
      {{"a\r", "\nb"}, "a\rb"},
      {{"\r\r\n\n"}, "\r\r\n"},
      {{"\xff\xff"}, "\xff"},
  };
  for (const Case& c : cases) {
    Connection caller;
    runtime::TelnetLine line(caller.door(), caller.door());
    std::string keys;
    // Keys are drained after each write, so a sequence cut in two leaves the decoder halfway and
    // has to be finished from the state it kept. With "a\r" and "\nb" the CR is given out before
    // the LF has come.
    for (const std::string& bytes : c.sent) {
      caller.send(bytes);
      keys += keys_of(line);
    }
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.sent);
    EXPECT_TRUE(line.carrier());
  }
}

TEST(TelnetLine, WaitsStayOnTheSocketAndAHangUpDropsTheCarrier) {
  Connection caller;
  runtime::TelnetLine line(caller.door(), caller.door());
  EXPECT_EQ(line.wait_fd(), caller.door());
  caller.send("ab");
  EXPECT_EQ(line.read_byte(), 'a');
  EXPECT_TRUE(line.has_input());  // "b" is held: a wait must not block
  EXPECT_EQ(line.read_byte(), 'b');
  EXPECT_FALSE(line.has_input());
  ::shutdown(caller.fds[1], SHUT_WR);
  // Only the caller's sending side was shut, so the descriptor is still open: it is the end of the
  // stream that counts as the hang-up. The -1 below is a descriptor that poll() passes over.
  EXPECT_EQ(line.read_byte(), std::nullopt);
  EXPECT_FALSE(line.carrier());
  EXPECT_EQ(line.wait_fd(), -1);
}

TEST(TelnetLine, ATransferIsRelayedBothWaysThroughTheTelnetLayer) {
  Connection caller;
  runtime::TelnetLine line(caller.door(), caller.door());
  // Takes the option offers away, so that the comparison at the end sees the transfer's bytes
  // alone.
  caller.received();
  caller.send("\xff\xff" "ack\r\0"s);
  std::string from_caller;
  EXPECT_TRUE(line.run_transfer([&](int in_fd, int out_fd) {
    runtime::write_all(out_fd, "\xff" "data\r\0"s);
    char buffer[64];
    // Six bytes are due: the doubled 0xFF as one, "ack", CR and NUL. The relay may hand them over
    // in pieces, hence the loop.
    while (from_caller.size() < 6) {
      pollfd p{in_fd, POLLIN, 0};
      ASSERT_GT(::poll(&p, 1, 5000), 0);
      ssize_t n = ::read(in_fd, buffer, sizeof buffer);
      ASSERT_GT(n, 0);
      from_caller.append(buffer, n);
    }
  }));
  EXPECT_EQ(from_caller, "\xff" "ack\r\0"s);  // as the receiver sent it: no Enter folding
  EXPECT_EQ(caller.received(), "\xff\xff" "data\r\0"s);
}

TEST(DropReceiverLeftovers, WhatCameAfterTheTransferIsDroppedAndLaterKeysAreNot) {
  Connection caller;
  runtime::FdLine line(caller.door(), caller.door());
  runtime::RealClock clock;
  caller.send("**\x18" "B0800000000022d\r\x8a");
  runtime::drop_receiver_leftovers(line, clock);
  // Sent after the drop has returned; sent earlier, it would lie among the leftovers.
  caller.send("q");
  EXPECT_EQ(keys_of(line), "q");
}

}  // namespace
