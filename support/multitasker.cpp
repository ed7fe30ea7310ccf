/*
 * Finds the multitasker once through software interrupts and stores its kind, which the idle
 * release later takes to choose the matching way of giving time away.
 */
#include "support/multitasker.h"

#include "host/system.h"
#include "host/terminal.h"

namespace support {

namespace {

host::Registers call(int number, std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  host::Registers r{ax, 0, cx, dx};
  host::interrupt_call(number, r);
  return r;
}

// The first probe that answers decides: DESQview, then OS/2 by the DOS version, then Windows.
std::int16_t probe() {
  if (call(host::kDosInterrupt, host::kDesqviewCheck, host::kDesqviewCheckCx, host::kDesqviewCheckDx).al() !=
      host::kDesqviewAbsent) {
    return kDesqview;
  }
  if (call(host::kDosInterrupt, host::kDosVersion).al() >= host::kOs2MajorVersion) return kOs2;
  if (call(host::kMultiplexInterrupt, host::kWindowsCheck).ax == 0) return kWindows;
  std::uint8_t al = call(host::kMultiplexInterrupt, host::kEnhancedWindowsCheck).al();
  // An AL of 0, 80h or FFh counts as no multitasker; another value, such as 3, gives kWindows.
  return (al == 0x00 || al == 0x80 || al == 0xFF) ? kNoMultitasker : kWindows;
}

// The DOS idle call; the host returns early when input arrives.
void release_one_slice() { call(host::kDosIdleInterrupt, 0); }

}  // namespace

void detect_multitasker(MenuKeys& keys) {
  host::hook_install(host::kHookLocalKey, menu_key_hook, &keys.mailbox);
  keys.multitasker_kind = probe();
}

void menu_idle_release(std::int16_t multitasker_kind) {
  // kOs2 and kNoMultitasker share the last branch.
  if (multitasker_kind == kDesqview) call(host::kSystemInterrupt, host::kDesqviewPause);
  else if (multitasker_kind == kWindows) call(host::kMultiplexInterrupt, host::kReleaseTimeSlice);
  else release_one_slice();
}

}  // namespace support
