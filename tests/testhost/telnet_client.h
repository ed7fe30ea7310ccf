// A caller's telnet client made with libtelnet: types keys, sends protocol bytes as they are,
// reads the decoded screen, and takes a download with a real receiver behind its decoding.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct telnet_t;
union telnet_event_t;

namespace testing_host {

class TelnetClient {
 public:
  /// On a connected socket, which the client closes at its end.
  explicit TelnetClient(int fd);
  ~TelnetClient();
  TelnetClient(const TelnetClient&) = delete;
  TelnetClient& operator=(const TelnetClient&) = delete;

  /// Keys as the caller types them; 0xFF goes out doubled.
  void type(std::string_view keys);
  /// Telnet commands and subnegotiations, sent as they are.
  void send_raw(std::string_view bytes);
  /// Reads until `text` shows in the decoded screen bytes, for five seconds at most.
  bool wait_for(std::string_view text);
  /// Reads whatever comes for `ms` milliseconds.
  void read_for(int ms);
  /// The decoded bytes received outside downloads.
  std::string& screen() { return screen_; }
  /// The negotiation received: (TELNET_WILL/WONT/DO/DONT, option).
  const std::vector<std::pair<int, int>>& negotiation() const { return negotiation_; }
  /// False once the server closed the connection.
  bool connected() const { return connected_; }
  /// Runs `args` in `folder` as the download's receiver: what arrives goes to it decoded, what
  /// it sends goes back telnet-encoded; returns its exit status once it has ended.
  int receive(std::vector<std::string> args, const std::filesystem::path& folder);

 private:
  struct Free {
    void operator()(telnet_t* telnet) const;
  };
  static void on_event(telnet_t*, telnet_event_t* event, void* self);
  void pump(int timeout_ms);

  int fd_;
  std::unique_ptr<telnet_t, Free> telnet_;
  std::string screen_;
  std::string to_receiver_;  ///< decoded for the receiver, passed on in one write
  std::vector<std::pair<int, int>> negotiation_;
  int receiver_fd_ = -1;
  bool connected_ = true;
};

/// A TCP listener on 127.0.0.1 with a port of the system's choosing.
class LoopbackListener {
 public:
  LoopbackListener();
  ~LoopbackListener();
  int port() const { return port_; }
  /// Connects a client to it; the client's socket.
  int connect_client() const;
  /// The next connection, -1 when none comes within five seconds; programs started next
  /// inherit it, as a door inherits its caller's socket.
  int accept_one() const;

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace testing_host
