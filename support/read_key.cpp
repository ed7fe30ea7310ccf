// Both key readers: the search modules' read_key and the file menu's menu_read_key.
#include <cstdint>

#include "host/data.h"
#include "host/system.h"
#include "host/terminal.h"
#include "support/escape_keys.h"
#include "support/key_input.h"
#include "support/multitasker.h"

namespace support {

namespace {

constexpr int kNoKey = -1;
constexpr std::int64_t kIdleLimitSeconds = 300;

void leave_if_line_lost() {
  if (host::remote_line != nullptr && host::carrier_status() != host::kCarrierPresent) host::leave_module();
}

// A clock set back makes the difference negative, which never ends the wait.
void leave_if_idle_since(std::int64_t start) {
  if (host::time_now() - start >= kIdleLimitSeconds) host::leave_module();
}

// The search modules read digits and capitals as cursor keys from either side; 0 for no arrow.
int arrow_key(const DoorKeys& keys, int key) {
  if (keys.keypad_arrows) {
    switch (key) {
      case '8': return kKeyUp;
      case '2': return kKeyDown;
      case '4': return kKeyLeft;
      case '6': return kKeyRight;
    }
  }
  if (keys.letter_arrows) {
    switch (key) {
      case 'A': return kKeyUp;
      case 'B': return kKeyDown;
      case 'D': return kKeyLeft;
      case 'C': return kKeyRight;
    }
  }
  return 0;
}

// A key from the remote side as read_key returns it; kNoKey for a sequence that names no key.
int remote_key(int key, std::uint8_t& held) {
  if (key != kKeyEscape) return key;
  int code = remote_escape_key(held);
  return code < 0 ? kNoKey : code;
}

// The next key from the remote side or the keyboard, 0 when none: a byte held back from a
// sequence comes before anything that arrived after it.
int next_key(std::uint8_t& held, bool& remote) {
  if (held != 0) {
    int key = held;
    held = 0;
    remote = true;
    return key;
  }
  int key = host::key_poll();
  remote = key != 0 && host::key_from_remote() != 0;
  return key;
}

// A key from next_key as read_key returns it; kNoKey for a remote key without a remote line.
int polled_key(int key, bool remote, bool& last_key_local, std::uint8_t& held) {
  if (!remote) {
    last_key_local = true;
    return key;
  }
  if (host::remote_line == nullptr) return kNoKey;
  return remote_key(key, held);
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
    case host::kScanPageUp: return kKeyPageUp;
    case host::kScanPageDown: return kKeyPageDown;
    case host::kScanF1: return kKeyHelp;
    default: return key & 0xFF;
  }
}

// The key a hook took, collected from the mailbox; kNoKey when none waits.
int mailbox_key(LocalKeyMailbox& mailbox, bool& last_key_local) {
  if (!mailbox.local_key_pending) return kNoKey;
  mailbox.local_key_pending = false;
  last_key_local = true;
  return local_key_code(mailbox.local_key);
}

}  // namespace

int read_key(DoorKeys& keys) {
  keys.last_key_local = false;
  const std::int64_t start = host::time_now();
  for (;;) {
    leave_if_line_lost();
    idle_release(keys, 1);
    bool remote = false;
    if (int key = next_key(keys.held_key, remote); key != 0) {
      if (int arrow = arrow_key(keys, key)) return arrow;
      int code = polled_key(key, remote, keys.last_key_local, keys.held_key);
      if (code != kNoKey) return code;
    }
    if (int code = mailbox_key(keys.mailbox, keys.last_key_local); code != kNoKey) return code;
    leave_if_idle_since(start);
  }
}

int menu_read_key(MenuKeys& keys) {
  keys.last_key_local = false;
  const std::int64_t start = host::time_now();
  for (;;) {
    leave_if_line_lost();
    bool remote = false;
    if (int key = next_key(keys.held_key, remote); key != 0) {
      int code = polled_key(key, remote, keys.last_key_local, keys.held_key);
      if (code != kNoKey) return code;
    }
    if (int code = mailbox_key(keys.mailbox, keys.last_key_local); code != kNoKey) return code;
    menu_idle_release(keys.multitasker_kind);
    leave_if_idle_since(start);
  }
}

}  // namespace support
