// Terminal, key, hook, carrier, sleep and leave services of the host.
#pragma once

#include <cstdint>

#define HOST_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))

namespace host {

/// Sends formatted text to the caller's terminal; ANSI sequences in it take effect there.
void term_printf(const char* format, ...) HOST_PRINTF_LIKE(1, 2);
/// Later output uses this PC attribute (low nibble foreground, high nibble background).
void term_set_color(std::uint8_t attribute);
/// Moves the cursor; column and row count from 1.
void term_goto(int column, int row);
/// Clears from the cursor to the end of the line.
void term_clear_eol();

/// The next key from either side, 0 when none waits. Never blocks.
int key_poll();
/// Non-zero when the key last returned by key_poll came from the remote caller.
int key_from_remote();
/// What key_next_byte returns when no byte waits.
inline constexpr int kNoByteWaiting = 0xFF;
/// The next byte waiting from the caller, kNoByteWaiting when none. Never blocks.
int key_next_byte();
/// What carrier_status returns while the carrier is present.
inline constexpr int kCarrierPresent = 0x80;
/// kCarrierPresent while the carrier is present; anything else means the line is lost.
int carrier_status();
/// Waits until one of the characters in `chars` is typed and returns it.
int key_wait_for(const char* chars);
/// The input_line mode that turns a to z into A to Z as they are typed.
inline constexpr int kInputUpperCase = 2;
/// An edited line of at most `max_length` characters, NUL-terminated; mode kInputUpperCase gives
/// upper case. REQUIRES: `buffer` holds max_length + 1 bytes.
void input_line(char* buffer, int max_length, int mode);

/// Hook kind of the local keyboard: the handler gets each local key.
inline constexpr int kHookLocalKey = 6;
/// Local key codes handed to a kind-6 hook: a character, or the BIOS scan code times 256.
inline constexpr std::uint16_t kLocalTab = 0x0009, kLocalEscape = 0x001B;
inline constexpr std::uint16_t kScanUp = 0x4800, kScanDown = 0x5000, kScanLeft = 0x4B00,
                               kScanRight = 0x4D00, kScanHome = 0x4700, kScanEnd = 0x4F00,
                               kScanInsert = 0x5200, kScanDelete = 0x5300, kScanAltK = 0x2500,
                               kScanPageUp = 0x4900, kScanPageDown = 0x5100, kScanF1 = 0x3B00;
/// Returns 1 when it took the key (the host then ignores it), 0 otherwise.
/// `data` is the module's own data, as given to hook_install.
using KeyHook = int (*)(void* data, std::uint16_t key);
/// Installs a handler; installing the same handler again keeps one.
void hook_install(int kind, KeyHook handler, void* data);
/// That handler is called no more.
void hook_remove(int kind, KeyHook handler);

/// Waits that long; local keys reach the hooks meanwhile.
void sleep_ms(std::uint32_t milliseconds);
/// Ends the running module from any depth; the host drops its hooks and closes its files.
[[noreturn]] void leave_module();

}  // namespace host
