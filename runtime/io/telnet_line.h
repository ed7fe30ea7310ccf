// The caller's telnet connection, handled with libtelnet: the modules see only the caller's
// bytes, never a command or a subnegotiation, and everything sent has its 0xFF doubled.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "runtime/io/line.h"

struct telnet_t;
union telnet_event_t;

namespace runtime {

class TelnetLine : public Line {
 public:
  /// The connection on `in_fd` and `out_fd` (a socket: both the same); offers at once what a
  /// door needs: binary both ways, echo and suppress-go-ahead on our side.
  TelnetLine(int in_fd, int out_fd);
  ~TelnetLine() override;
  TelnetLine(const TelnetLine&) = delete;
  TelnetLine& operator=(const TelnetLine&) = delete;

  void write(std::string_view bytes) override;
  std::optional<std::uint8_t> read_byte() override;
  bool carrier() override;
  int wait_fd() const override { return lost_ ? -1 : in_fd_; }
  bool has_input() const override { return next_ < keys_.size(); }
  /// The program runs on a socket pair; its output goes out telnet-encoded, and what the
  /// caller sends reaches it decoded.
  bool run_transfer(const TransferRun& run) override;

 private:
  struct Free {
    void operator()(telnet_t* telnet) const;
  };
  static void on_event(telnet_t*, telnet_event_t* event, void* self);
  void take_keys(const char* bytes, std::size_t size);
  void flush();
  bool receive();
  void relay(int program_fd, int stop_fd);
  ssize_t forward_output(int program_fd);

  int in_fd_;
  OutputLine out_;
  std::unique_ptr<telnet_t, Free> telnet_;
  std::string outgoing_;      ///< encoded by libtelnet, sent in one write
  std::string to_program_;    ///< decoded for a transfer program, passed on in one write
  std::string keys_;          ///< decoded keys not yet read
  std::size_t next_ = 0;
  bool after_cr_ = false;     ///< the last key byte was CR: a NUL or LF after it is dropped
  bool lost_ = false;
  int program_fd_ = -1;       ///< while a transfer runs, where the caller's bytes go
};

}  // namespace runtime
