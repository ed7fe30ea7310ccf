// Time and register-level interrupt calls of the runtime.
#pragma once

#include <cstdint>

namespace host {

/// Seconds since 1970 on the host's clock.
std::int64_t time_now();

/// Registers of an interrupt call.
struct Registers {
  std::uint16_t ax, bx, cx, dx;
  std::uint8_t al() const { return static_cast<std::uint8_t>(ax & 0xFF); }
  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
};
// The interrupts the modules call, and the functions they call them with in AX.
inline constexpr int kDosInterrupt = 0x21;
inline constexpr int kMultiplexInterrupt = 0x2F;
inline constexpr int kSystemInterrupt = 0x15;    ///< BIOS system services; DESQview's pause
inline constexpr int kDosIdleInterrupt = 0x28;   ///< no function: gives up one time slice
inline constexpr std::uint16_t kDesqviewCheck = 0x2B01;     ///< INT 21h; AL other than 0xFF: DESQview
inline constexpr std::uint16_t kDesqviewCheckCx = 0x4445, kDesqviewCheckDx = 0x5351;  ///< "DESQ"
inline constexpr std::uint8_t kDesqviewAbsent = 0xFF;
inline constexpr std::uint16_t kDosVersion = 0x3000;        ///< INT 21h, AH 30h: the major version in AL
inline constexpr std::uint8_t kOs2MajorVersion = 10;        ///< DOS boxes of OS/2 report 10 and more
inline constexpr std::uint16_t kWindowsCheck = 0x4680;      ///< INT 2Fh; AX 0: Windows in real or standard mode
inline constexpr std::uint16_t kEnhancedWindowsCheck = 0x1600;  ///< INT 2Fh; AL 0x00, 0x80, 0xFF: none
inline constexpr std::uint16_t kReleaseTimeSlice = 0x1680;  ///< INT 2Fh: Windows' and OS/2's time-slice release
inline constexpr std::uint16_t kDesqviewPause = 0x1000;     ///< INT 15h

/// Multitasker probes answer "none"; idle and time-slice calls give up one time slice,
/// waiting on the line meanwhile.
void interrupt_call(int number, Registers& registers);

}  // namespace host
