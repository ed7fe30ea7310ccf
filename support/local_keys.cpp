#include "support/local_keys.h"

#include "host/terminal.h"

namespace support {

int mailbox_take(LocalKeyMailbox& mailbox, std::uint16_t key) {
  mailbox.local_key = key;
  mailbox.local_key_pending = 1;
  return 1;
}

int menu_key_hook(void* mailbox, std::uint16_t key) {
  switch (key) {
    case 0x0009:
    case 0x001B:
    case host::kScanUp:
    case host::kScanLeft:
    case host::kScanRight:
    case host::kScanEnd:
    case host::kScanDown:
    case host::kScanInsert:
    case host::kScanDelete:
    case host::kScanHome:  // the paging and help keys of the browser
    case host::kScanPageUp:
    case host::kScanPageDown:
    case host::kScanF1:
      return mailbox_take(*static_cast<LocalKeyMailbox*>(mailbox), key);
    default:
      return 0;
  }
}

}  // namespace support
