#include "runtime/io/telnet_line.h"

#include <fcntl.h>
#include <libtelnet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "runtime/io/fd_io.h"

namespace runtime {

namespace {

// What we agree to when the caller's client asks; NAWS is taken and its sizes ignored.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO},
    {-1, 0, 0},
};

struct OwnedFd {
  int fd;
  ~OwnedFd() { ::close(fd); }
};

// Wakes the relay and waits for it, however the transfer program's run ends.
struct RelayStop {
  int stop_fd;
  std::thread& relay;
  ~RelayStop() {
    write_all(stop_fd, "x");
    relay.join();
  }
};

}  // namespace

void TelnetLine::Free::operator()(telnet_t* telnet) const { telnet_free(telnet); }

TelnetLine::TelnetLine(int in_fd, int out_fd)
    : in_fd_(in_fd), out_(out_fd), telnet_(telnet_init(kOptions, on_event, 0, this)) {
  if (!telnet_) {
    lost_ = true;
    return;
  }
  telnet_negotiate(telnet_.get(), TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(telnet_.get(), TELNET_DO, TELNET_TELOPT_BINARY);
  telnet_negotiate(telnet_.get(), TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(telnet_.get(), TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(telnet_.get(), TELNET_DO, TELNET_TELOPT_SGA);
  flush();
}

TelnetLine::~TelnetLine() = default;

void TelnetLine::on_event(telnet_t*, telnet_event_t* event, void* self_ptr) {
  auto& self = *static_cast<TelnetLine*>(self_ptr);
  switch (event->type) {
    case TELNET_EV_DATA:
      if (self.program_fd_ >= 0) self.to_program_.append(event->data.buffer, event->data.size);
      else self.take_keys(event->data.buffer, event->data.size);
      break;
    case TELNET_EV_SEND:
      self.outgoing_.append(event->data.buffer, event->data.size);
      break;
    case TELNET_EV_ERROR:
      self.lost_ = true;  // the stream can no longer be followed
      break;
    default:
      break;  // commands, negotiation (libtelnet answers it) and subnegotiations are no keys
  }
}

// A terminal ends a line with CR NUL or CR LF; the modules know one Enter, CR.
void TelnetLine::take_keys(const char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    char c = bytes[i];
    bool second_half = after_cr_ && (c == '\n' || c == '\0');
    after_cr_ = c == '\r';
    if (!second_half) keys_ += c;
  }
}

void TelnetLine::flush() {
  if (outgoing_.empty()) return;
  out_.write(outgoing_);
  outgoing_.clear();
  if (!out_.carrier()) lost_ = true;
}

void TelnetLine::write(std::string_view bytes) {
  if (lost_) return;
  telnet_send(telnet_.get(), bytes.data(), bytes.size());
  flush();
}

// Reads what has arrived and decodes it; false when nothing had.
bool TelnetLine::receive() {
  char buffer[512];
  ssize_t n = read_ready(in_fd_, buffer, sizeof buffer);
  if (n < 0) lost_ = true;  // end of input or a read error: the caller hung up
  if (n <= 0) return false;
  telnet_recv(telnet_.get(), buffer, static_cast<std::size_t>(n));
  flush();
  if (!to_program_.empty()) {
    write_all(program_fd_, to_program_);
    to_program_.clear();
  }
  return true;
}

std::optional<std::uint8_t> TelnetLine::read_byte() {
  while (next_ >= keys_.size()) {
    keys_.clear();
    next_ = 0;
    if (lost_ || !receive()) return std::nullopt;
  }
  return static_cast<std::uint8_t>(keys_[next_++]);
}

bool TelnetLine::carrier() {
  if (!lost_ && next_ >= keys_.size() && hung_up(in_fd_)) lost_ = true;
  return !lost_;
}

bool TelnetLine::run_transfer(const TransferRun& run) {
  int pair[2], stop[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return true;
  OwnedFd ours{pair[0]}, program{pair[1]};
  if (::pipe2(stop, O_CLOEXEC) != 0) return true;
  OwnedFd stop_read{stop[0]}, stop_write{stop[1]};
  // What came since the download began is the receiver's: it goes to the program.
  write_all(ours.fd, std::string_view(keys_).substr(next_));
  keys_.clear();
  next_ = 0;
  after_cr_ = false;
  program_fd_ = ours.fd;
  {
    std::thread relay_thread(&TelnetLine::relay, this, ours.fd, stop_read.fd);
    RelayStop stop_relay{stop_write.fd, relay_thread};
    run(program.fd, program.fd);
  }
  program_fd_ = -1;
  return true;
}

// The program's output to the caller; the count read, 0 when nothing was there, -1 at its end.
ssize_t TelnetLine::forward_output(int program_fd) {
  char buffer[8192];
  ssize_t n = read_ready(program_fd, buffer, sizeof buffer);
  if (n > 0) {
    telnet_send(telnet_.get(), buffer, static_cast<std::size_t>(n));
    flush();
  }
  return n;
}

// Runs on its own thread while the transfer program runs; the session waits meanwhile.
void TelnetLine::relay(int program_fd, int stop_fd) {
  bool program_open = true;
  for (;;) {
    pollfd fds[3] = {{stop_fd, POLLIN, 0},
                     {program_open ? program_fd : -1, POLLIN, 0},
                     {lost_ ? -1 : in_fd_, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents && forward_output(program_fd) < 0) program_open = false;
    if (fds[2].revents) {
      receive();
      if (lost_) ::shutdown(program_fd, SHUT_RDWR);  // the caller hung up: so does the program
    }
    if (fds[0].revents) {
      // The program has ended: what it wrote last is still to go.
      while (program_open && forward_output(program_fd) > 0) {
      }
      return;
    }
  }
}

}  // namespace runtime
