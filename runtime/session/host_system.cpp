// Time and the register-level calls: multitasker probes find none, idle calls give up a slice.
#include <ctime>

#include "host/system.h"
#include "runtime/session/session.h"

namespace host {

std::int64_t time_now() { return runtime::Session::current().now_ms() / 1000; }

LocalTime local_time_now() {
  std::time_t seconds = static_cast<std::time_t>(time_now());
  std::tm t{};
  localtime_r(&seconds, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void interrupt_call(int number, Registers& r) {
  auto set_al = [&](std::uint8_t al) { r.ax = static_cast<std::uint16_t>((r.ax & 0xFF00) | al); };
  switch (number) {
    case 0x21:
      if (r.ax == 0x2B01) set_al(0xFF);             // DESQview: not present
      else if (r.ah() == 0x30) r.ax = 0x0007;       // DOS 7.0: no OS/2 box
      break;
    case 0x2F:
      if (r.ax == 0x1600) set_al(0x00);             // no enhanced-mode Windows
      else if (r.ax == 0x1680) runtime::Session::current().release_time_slice();
      break;                                        // 4680h stays non-zero: no Windows
    case 0x15:
      if (r.ax == 0x1000) runtime::Session::current().release_time_slice();
      break;
    case 0x28:
      runtime::Session::current().release_time_slice();
      break;
    default:
      break;
  }
}

}  // namespace host
