#include "support/local_keys.h"

#include "host/terminal.h"

namespace support {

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
    case host::kScanDelete: {
      auto* box = static_cast<LocalKeyMailbox*>(mailbox);
      box->local_key = key;
      box->local_key_pending = 1;
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace support
