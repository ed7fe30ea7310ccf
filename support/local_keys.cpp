#include "support/local_keys.h"

#include "host/terminal.h"

namespace support {

int mailbox_take(LocalKeyMailbox& mailbox, std::uint16_t key) {
  mailbox.local_key = key;
  mailbox.local_key_pending = true;
  return 1;
}

bool cursor_or_editing_key(std::uint16_t key) {
  switch (key) {
    case host::kLocalTab:
    case host::kLocalEscape:
    case host::kScanUp:
    case host::kScanLeft:
    case host::kScanRight:
    case host::kScanDown:
    case host::kScanInsert:
    case host::kScanDelete:
      return true;
    default:
      return false;
  }
}

int menu_key_hook(void* mailbox, std::uint16_t key) {
  if (!cursor_or_editing_key(key) && key != host::kScanEnd) return 0;
  return mailbox_take(*static_cast<LocalKeyMailbox*>(mailbox), key);
}

}  // namespace support
