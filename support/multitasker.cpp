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

std::int16_t probe() {
  if (call(0x21, 0x2B01, 0x4445, 0x5351).al() != 0xFF) return kDesqview;
  if (call(0x21, 0x3000).al() >= 10) return kOs2;
  if (call(0x2F, 0x4680).ax == 0) return kWindows;
  std::uint8_t al = call(0x2F, 0x1600).al();
  return (al == 0x00 || al == 0x80 || al == 0xFF) ? kNoMultitasker : kWindows;
}

}  // namespace

void detect_multitasker(MenuKeys& keys) {
  host::hook_install(host::kHookLocalKey, menu_key_hook, &keys.mailbox);
  keys.multitasker_kind = kNoMultitasker;
  keys.multitasker_kind = probe();
}

void menu_idle_release(std::int16_t multitasker_kind) {
  if (multitasker_kind == kDesqview) call(0x15, 0x1000);
  else if (multitasker_kind == kWindows) call(0x2F, 0x1680);
  else release_one_slice();
}

void release_one_slice() { call(0x28, 0); }

}  // namespace support
