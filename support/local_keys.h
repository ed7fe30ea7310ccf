// The one-key mailbox between a module's local-key hook and its key reader.
#pragma once

#include <cstdint>

namespace support {

struct LocalKeyMailbox {
  bool local_key_pending;          ///< a taken key waits for the reader
  std::uint16_t local_key;         ///< its code: a character, or a scan code times 256
};

/// Puts a taken key in the mailbox for the key reader; returns 1 (taken), as a hook does.
int mailbox_take(LocalKeyMailbox& mailbox, std::uint16_t key);

/// Tab, Esc and the cursor and editing keys but End: the local keys every key reader takes
/// from the hooks.
bool cursor_or_editing_key(std::uint16_t key);

/// The file menu's hook: takes Tab, Esc and the cursor and editing keys End included, and
/// declines the rest (Alt-K among them). `mailbox` is the module's LocalKeyMailbox.
int menu_key_hook(void* mailbox, std::uint16_t key);

}  // namespace support
