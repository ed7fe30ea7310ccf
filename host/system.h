// Time and register-level interrupt calls of the runtime.
#pragma once

#include <cstdint>

namespace host {

/// Seconds since 1970 on the host's clock.
std::int64_t time_now();

/// Broken-down local time of the host's clock.
struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime local_time_now();

/// Registers of an interrupt call.
struct Registers {
  std::uint16_t ax, bx, cx, dx;
  std::uint8_t al() const { return static_cast<std::uint8_t>(ax & 0xFF); }
  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
};
/// Multitasker probes answer "none"; idle and time-slice calls give up one time slice,
/// waiting on the line meanwhile.
void interrupt_call(int number, Registers& registers);

}  // namespace host
