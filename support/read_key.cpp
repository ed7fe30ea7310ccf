// Both key readers: the search modules' read_key and the file menu's menu_read_key.
#include <cstdint>

#include "host/data.h"
#include "host/system.h"
#include "host/terminal.h"
#include "support/key_input.h"
#include "support/multitasker.h"

namespace support {

namespace {

constexpr int kNoKey = -1;
constexpr std::int64_t kIdleLimitSeconds = 300;
// How long a remote ESC's sequence is given to arrive: the searches read what is there.
constexpr std::uint32_t kSearchEscapeWaitMs = 0;
constexpr std::uint32_t kMenuEscapeWaitMs = 75;

void leave_if_line_lost() {
  if (host::remote_line != nullptr && host::carrier_status() != 0x80) host::leave_module();
}

// A clock set back makes the difference negative, which never ends the wait.
void leave_if_idle_since(std::int64_t start) {
  if (host::time_now() - start >= kIdleLimitSeconds) host::leave_module();
}

// The search modules read digits and capitals as cursor keys from either side; 0 for no arrow.
int arrow_key(const DoorKeys& keys, int key) {
  if (keys.keypad_arrows == 1) {
    switch (key) {
      case '8': return kKeyUp;
      case '2': return kKeyDown;
      case '4': return kKeyLeft;
      case '6': return kKeyRight;
    }
  }
  if (keys.letter_arrows == 1) {
    switch (key) {
      case 'A': return kKeyUp;
      case 'B': return kKeyDown;
      case 'D': return kKeyLeft;
      case 'C': return kKeyRight;
    }
  }
  return 0;
}

// The final byte of the sequence behind a remote ESC names the key ("ESC [ A" gives 252,
// "ESC [ H" 3); the middle byte is not examined, and without a final byte it is Escape.
int escape_sequence_key() {
  host::key_next_byte();
  const int final_byte = host::key_next_byte();
  return final_byte == 0xFF ? kKeyEscape : (final_byte + 187) % 256;
}

// A key from key_poll as read_key returns it; kNoKey for a remote key without a remote line.
int polled_key(int key, std::int16_t& last_key_local, std::uint32_t escape_wait_ms) {
  if (host::key_from_remote() == 0) {
    last_key_local = 1;
    return key;
  }
  if (host::remote_line == nullptr) return kNoKey;
  if (key != kKeyEscape) return key;
  if (escape_wait_ms > 0) host::sleep_ms(escape_wait_ms);
  return escape_sequence_key();
}

int local_key_code(std::uint16_t key) {
  switch (key) {
    case host::kScanDelete: return kKeyDelete;
    case host::kScanInsert: return kKeyInsert;
    case host::kScanHome: return kKeyHome;
    case host::kScanEnd: return kKeyEnd;
    case host::kScanUp: return kKeyUp;
    case host::kScanDown: return kKeyDown;
    case host::kScanLeft: return kKeyLeft;
    case host::kScanRight: return kKeyRight;
    default: return key & 0xFF;
  }
}

// The key a hook took, collected from the mailbox; kNoKey when none waits.
int mailbox_key(LocalKeyMailbox& mailbox, std::int16_t& last_key_local) {
  if (!mailbox.local_key_pending) return kNoKey;
  mailbox.local_key_pending = 0;
  last_key_local = 1;
  return local_key_code(mailbox.local_key);
}

}  // namespace

int read_key(DoorKeys& keys) {
  keys.last_key_local = 0;
  const std::int64_t start = host::time_now();
  for (;;) {
    leave_if_line_lost();
    idle_release(keys, 1);
    if (int key = host::key_poll(); key != 0) {
      if (int arrow = arrow_key(keys, key)) return arrow;
      int code = polled_key(key, keys.last_key_local, kSearchEscapeWaitMs);
      if (code != kNoKey) return code;
    }
    if (int code = mailbox_key(keys.mailbox, keys.last_key_local); code != kNoKey) return code;
    leave_if_idle_since(start);
  }
}

int menu_read_key(MenuKeys& keys) {
  keys.last_key_local = 0;
  const std::int64_t start = host::time_now();
  for (;;) {
    leave_if_line_lost();
    if (int key = host::key_poll(); key != 0) {
      int code = polled_key(key, keys.last_key_local, kMenuEscapeWaitMs);
      if (code != kNoKey) return code;
    }
    if (int code = mailbox_key(keys.mailbox, keys.last_key_local); code != kNoKey) return code;
    menu_idle_release(keys.multitasker_kind);
    leave_if_idle_since(start);
  }
}

}  // namespace support
