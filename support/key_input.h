// Key input of the modules that work key by key: one byte-sized key code from the remote
// caller (cursor sequences decoded), the local keyboard, and the local-key hook's mailbox.
#pragma once

#include <cstdint>

#include "support/local_keys.h"

namespace support {

// Key codes of read_key beyond plain characters.
inline constexpr int kKeyUp = 252, kKeyDown = 253, kKeyRight = 254, kKeyLeft = 255;
inline constexpr int kKeyDelete = 127, kKeyInsert = 22, kKeyEnd = 6, kKeyHome = 3;
inline constexpr int kKeyEscape = 27, kKeyBackspace = 8;
// Next to the cursor keys' codes: characters a caller hardly ever types.
inline constexpr int kKeyPageUp = 249, kKeyPageDown = 250, kKeyHelp = 251;

/// The search modules' key state for one module run.
struct DoorKeys {
  LocalKeyMailbox mailbox;
  bool keypad_arrows;             ///< '8' '2' '4' '6' read as cursor keys
  bool letter_arrows;             ///< 'A' 'B' 'D' 'C' read as cursor keys
  bool last_key_local;            ///< the last key came from the local keyboard
  std::int16_t cursor_key_mode;   ///< 1: cursor_hook, 2: esc_only_hook
  std::int16_t release_mode;      ///< MULTITSK of HOLVENIX.INI
  std::int16_t release_strength;  ///< STRENGTH of HOLVENIX.INI
  std::uint8_t held_key;          ///< a remote byte read past an escape sequence; 0 when none
};

/// Sets both arrow modes, installs the hook HOLVENIX.CRS asks for, empties the mailbox and
/// reads HOLVENIX.INI.
void door_startup(DoorKeys& keys);
/// Mode 1 hook: takes Tab, Esc, cursor and editing keys; Alt-K switches to mode 2.
/// `door_keys` is the module's DoorKeys.
int cursor_hook(void* door_keys, std::uint16_t key);
/// Mode 2 hook: takes only Esc; Alt-K switches to mode 1.
int esc_only_hook(void* door_keys, std::uint16_t key);
/// Gives time away as MULTITSK and STRENGTH say, `count` times over.
void idle_release(const DoorKeys& keys, std::int16_t count);
/// The next key; ends the module on carrier loss or after 300 seconds without a key. A remote
/// escape sequence is one key, waited for briefly while incomplete; one that names no key
/// is dropped whole.
int read_key(DoorKeys& keys);

/// The file menu's key state for one module run.
struct MenuKeys {
  LocalKeyMailbox mailbox;
  bool last_key_local;
  std::int16_t multitasker_kind;
  std::uint8_t held_key;  ///< a remote byte read past an escape sequence; 0 when none
};

/// The file menu's reader: escape sequences as read_key reads them, no arrow modes, time given
/// away only in turns without a key.
int menu_read_key(MenuKeys& keys);

}  // namespace support
