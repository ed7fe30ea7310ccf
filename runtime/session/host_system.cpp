// Time and the register-level calls: multitasker probes find none, idle calls give up a slice.
#include "host/system.h"
#include "runtime/session/session.h"

namespace host {

std::int64_t time_now() { return runtime::Session::current().now_ms() / 1000; }

void interrupt_call(int number, Registers& r) {
  auto set_al = [&](std::uint8_t al) { r.ax = static_cast<std::uint16_t>((r.ax & 0xFF00) | al); };
  switch (number) {
    case kDosInterrupt:
      if (r.ax == kDesqviewCheck) set_al(kDesqviewAbsent);
      else if (r.ah() == kDosVersion >> 8) r.ax = 0x0007;  // DOS 7.0: no OS/2 box
      break;
    case kMultiplexInterrupt:
      if (r.ax == kEnhancedWindowsCheck) set_al(0x00);      // no enhanced-mode Windows
      else if (r.ax == kReleaseTimeSlice) runtime::Session::current().input().release_time_slice();
      break;                                                // kWindowsCheck stays non-zero: no Windows
    case kSystemInterrupt:
      if (r.ax == kDesqviewPause) runtime::Session::current().input().release_time_slice();
      break;
    case kDosIdleInterrupt:
      runtime::Session::current().input().release_time_slice();
      break;
    default:
      break;
  }
}

}  // namespace host
