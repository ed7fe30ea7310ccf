/*
 * Bytes from the socket go through pump() into libtelnet, whose callback on_event() appends
 * decoded data to the screen or, while receive() runs, to a buffer that pump() writes to the
 * receiver program. Typed keys and the receiver's replies go through telnet_send(), and the
 * encoded result comes back to on_event() to be written to the socket. wait_for(), read_for() and
 * receive() are loops around pump(), so nothing is read unless one of them runs. The listener
 * supplies both ends of a loopback connection.
 */
#include "tests/testhost/telnet_client.h"

#include <arpa/inet.h>
#include <libtelnet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "runtime/io/fd_io.h"
#include "tests/testhost/programs.h"

namespace testing_host {

namespace {

// What a terminal program such as SyncTERM agrees to.
const telnet_telopt_t kClientOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_NAWS, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

using Clock = std::chrono::steady_clock;

}  // namespace

void TelnetClient::Free::operator()(telnet_t* telnet) const { telnet_free(telnet); }

// libtelnet hands `this` back to on_event(), so the client must stay at one address as long as
// telnet_ lives.
TelnetClient::TelnetClient(int fd) : fd_(fd), telnet_(telnet_init(kClientOptions, on_event, 0, this)) {}

TelnetClient::~TelnetClient() { ::close(fd_); }

void TelnetClient::on_event(telnet_t*, telnet_event_t* event, void* self_ptr) {
  auto& self = *static_cast<TelnetClient*>(self_ptr);
  switch (event->type) {
    case TELNET_EV_DATA:
      (self.receiver_fd_ >= 0 ? self.to_receiver_ : self.screen_).append(event->data.buffer, event->data.size);
      break;
    case TELNET_EV_SEND:
      runtime::write_all(self.fd_, {event->data.buffer, event->data.size});
      break;
    case TELNET_EV_WILL:
    case TELNET_EV_WONT:
    case TELNET_EV_DO:
    case TELNET_EV_DONT:  // both lists run WILL, WONT, DO, DONT
      // The distance from the first event carries over: TELNET_EV_DO lies 2 after TELNET_EV_WILL,
      // and 251 + 2 = 253 is TELNET_DO.
      self.negotiation_.emplace_back(TELNET_WILL + (event->type - TELNET_EV_WILL), event->neg.telopt);
      break;
    default:
      break;
  }
}

void TelnetClient::type(std::string_view keys) { telnet_send(telnet_.get(), keys.data(), keys.size()); }

void TelnetClient::send_raw(std::string_view bytes) { runtime::write_all(fd_, bytes); }

void TelnetClient::pump(int timeout_ms) {
  pollfd p{fd_, POLLIN, 0};
  if (!connected_ || ::poll(&p, 1, timeout_ms) <= 0) return;
  char buffer[8192];
  ssize_t n = ::read(fd_, buffer, sizeof buffer);
  // A hangup also wakes poll(); read() then gives 0, or -1 on an error, and both end the
  // connection for good.
  if (n <= 0) {
    connected_ = false;
    return;
  }
  telnet_recv(telnet_.get(), buffer, static_cast<std::size_t>(n));
  // One telnet_recv() can raise several data events, so the pieces are gathered first and passed
  // on together.
  if (receiver_fd_ >= 0) runtime::write_all(receiver_fd_, to_receiver_);
  to_receiver_.clear();
}

bool TelnetClient::wait_for(std::string_view text) {
  // Text already in screen_ counts at once; clear screen() first to wait for a fresh showing.
  auto end = Clock::now() + std::chrono::seconds(5);
  while (screen_.find(text) == std::string::npos && connected_ && Clock::now() < end) pump(25);
  return screen_.find(text) != std::string::npos;
}

void TelnetClient::read_for(int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (connected_ && Clock::now() < end) pump(10);
}

int TelnetClient::receive(std::vector<std::string> args, const std::filesystem::path& folder) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return -1;
  // The parent's copy of pair[1] is closed right after the start; while it stayed open, the read
  // below would never report the receiver's end.
  pid_t pid = start_program(std::move(args), pair[1], pair[1], folder);
  ::close(pair[1]);
  receiver_fd_ = pair[0];
  auto give_up = Clock::now() + std::chrono::seconds(60);
  for (bool open = pid > 0; open;) {
    // poll() skips a negative descriptor, so a connection that has closed does not keep waking the
    // loop while the receiver finishes.
    pollfd fds[2] = {{connected_ ? fd_ : -1, POLLIN, 0}, {pair[0], POLLIN, 0}};
    ::poll(fds, 2, 50);
    if (fds[0].revents) pump(0);
    if (fds[1].revents) {
      char buffer[8192];
      ssize_t n = ::read(pair[0], buffer, sizeof buffer);
      if (n > 0) telnet_send(telnet_.get(), buffer, static_cast<std::size_t>(n));
      else open = false;  // the receiver has ended
    }
    // The loop goes on after the kill and leaves once the read on pair[0] fails or gives 0.
    if (Clock::now() > give_up) ::kill(pid, SIGKILL);
  }
  receiver_fd_ = -1;
  ::close(pair[0]);
  return wait_program(pid);
}

LoopbackListener::LoopbackListener() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 in the bind lets the system choose, and getsockname() tells which it took; port_ stays
  // 0 if a step fails.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 4) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

LoopbackListener::~LoopbackListener() { ::close(fd_); }

// The kernel completes the connection from the listen queue, so one thread can call this first and
// accept_one() afterwards.
int LoopbackListener::connect_client() const {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int LoopbackListener::accept_one() const {
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 5000) <= 0) return -1;
  return ::accept(fd_, nullptr, nullptr);
}

}  // namespace testing_host
