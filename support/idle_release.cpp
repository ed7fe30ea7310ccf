#include <cstdint>

#include "host/system.h"
#include "host/terminal.h"
#include "support/key_input.h"

namespace support {

namespace {

// MULTITSK of HOLVENIX.INI: how the search modules' reader gives time away.
enum ReleaseMode : std::int16_t {
  kSleep = 0,                 // (STRENGTH × 100 + 50) ms
  kReleaseCalls = 1,          // the time-slice release, STRENGTH + 1 times
  kReleaseCallsTwice = 2,     // twice as many
  kDesqviewPauses = 3,        // DESQview's pause, (STRENGTH + 1) × 30 times
  kReleaseCallsTwiceToo = 4,  // as kReleaseCallsTwice
  kShortSleep = 5,            // (STRENGTH × 100 + 1) ms
};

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
  release_calls(host::kDosIdleInterrupt, 0, 1);
}

}  // namespace

void idle_release(const DoorKeys& keys, std::int16_t count) {
  const std::int16_t strength = keys.release_strength;
  const std::int16_t rounds = plus(strength, 1);
  switch (keys.release_mode) {
    case kSleep:
      sleep_for(times(plus(times(strength, 100), 50), count));
      break;
    case kReleaseCalls:
      release_calls(host::kMultiplexInterrupt, host::kReleaseTimeSlice, times(rounds, count));
      break;
    case kReleaseCallsTwice:
    case kReleaseCallsTwiceToo:
      release_calls(host::kMultiplexInterrupt, host::kReleaseTimeSlice, times(times(2, count), rounds));
      break;
    case kDesqviewPauses:
      release_calls(host::kSystemInterrupt, host::kDesqviewPause, times(times(rounds, count), 30));
      break;
    case kShortSleep:
      sleep_for(times(plus(times(strength, 100), 1), count));
      break;
    default:
      // Polling without any pause would burn a whole core, and a scripted clock would never move.
      release_calls(host::kDosIdleInterrupt, 0, count);
      break;
  }
}

}  // namespace support
