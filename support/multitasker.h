// The file menu's multitasker probe and its idle release.
#pragma once

#include <cstdint>

#include "support/key_input.h"

namespace support {

enum MultitaskerKind : std::int16_t { kNoMultitasker = 0, kDesqview = 1, kOs2 = 2, kWindows = 3 };

/// Installs menu_key_hook on the mailbox and probes for a multitasker; sets its kind.
void detect_multitasker(MenuKeys& keys);
/// Gives time away once, by the call that suits the multitasker.
void menu_idle_release(std::int16_t multitasker_kind);

}  // namespace support
