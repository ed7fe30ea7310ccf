#include <cstdint>

#include "host/system.h"
#include "host/terminal.h"
#include "support/key_input.h"

namespace support {

namespace {

// Counts and delays are 16-bit signed, as the settings' designed range assumes.
std::int16_t times(int a, int b) { return static_cast<std::int16_t>(a * b); }
std::int16_t plus(int a, int b) { return static_cast<std::int16_t>(a + b); }

void release_calls(int number, std::uint16_t ax, std::int16_t count) {
  for (std::int16_t i = 0; i < count; ++i) {
    host::Registers registers{ax, 0, 0, 0};
    host::interrupt_call(number, registers);
  }
}

// After the delay one time slice more, which the host ends at once when a key is there: a
// reader without keys turns a few times a second instead of twenty.
void sleep_for(std::int16_t ms) {
  if (ms <= 0) return;
  host::sleep_ms(static_cast<std::uint32_t>(ms));
  release_calls(0x28, 0, 1);
}

}  // namespace

void idle_release(const DoorKeys& keys, std::int16_t count) {
  const std::int16_t strength = keys.release_strength;
  const std::int16_t rounds = plus(strength, 1);
  switch (keys.release_mode) {
    case 0:
      sleep_for(times(plus(times(strength, 100), 50), count));
      break;
    case 1:
      release_calls(0x2F, 0x1680, times(rounds, count));
      break;
    case 2:
    case 4:
      release_calls(0x2F, 0x1680, times(times(2, count), rounds));
      break;
    case 3:
      release_calls(0x15, 0x1000, times(times(rounds, count), 30));
      break;
    case 5:
      sleep_for(times(plus(times(strength, 100), 1), count));
      break;
    default:
      // Polling without any pause would burn a whole core, and a scripted clock would never move.
      release_calls(0x28, 0, count);
      break;
  }
}

}  // namespace support
