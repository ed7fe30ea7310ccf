/*
 * Sorts local keys for the hooks: a wanted key goes into the mailbox and counts as taken, another
 * is declined with 0.
 */
#include "support/local_keys.h"

#include "host/terminal.h"

namespace support {

// There is room for one key: a second one taken before the reader fetches the first overwrites it.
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

namespace {

// The browser's own local keys: End, and the paging and help keys.
bool browser_key(std::uint16_t key) {
  switch (key) {
    case host::kScanEnd:
    case host::kScanHome:
    case host::kScanPageUp:
    case host::kScanPageDown:
    case host::kScanF1:
      return true;
    default:
      return false;
  }
}

}  // namespace

int menu_key_hook(void* mailbox, std::uint16_t key) {
  // A declined key returns before the mailbox is touched, so a key already waiting there survives.
  if (!cursor_or_editing_key(key) && !browser_key(key)) return 0;
  return mailbox_take(*static_cast<LocalKeyMailbox*>(mailbox), key);
}

}  // namespace support
