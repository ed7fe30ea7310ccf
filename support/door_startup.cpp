// The search modules' door start: the cursor-key mode kept in HOLVENIX.CRS with its two hooks
// and the Alt-K switch between them, and the release settings of HOLVENIX.INI.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/data.h"
#include "host/files.h"
#include "support/key_input.h"

namespace support {

namespace {

constexpr std::int16_t kModeAllKeys = 1;
constexpr std::int16_t kModeEscOnly = 2;
// 327 × 100 + 50 is the longest delay a 16-bit count holds; beyond it the delay would wrap.
constexpr std::int16_t kMaxStrength = 327;

// "%s<name>" in addon_dir; false when it does not fit the 128-byte path, which then names no file.
bool addon_file(char (&path)[128], const char* name) {
  int n = std::snprintf(path, sizeof path, "%s%s", host::addon_dir(), name);
  return n >= 0 && static_cast<std::size_t>(n) < sizeof path;
}

std::int16_t stored_cursor_key_mode() {
  char path[128];
  if (!addon_file(path, "HOLVENIX.CRS")) return kModeAllKeys;
  host::HostFile* file = host::file_open(path, "rt");
  if (!file) return kModeAllKeys;
  char line[5] = "";
  if (!host::file_gets(line, sizeof line, file)) line[0] = '\0';
  host::file_close(file);
  return std::atoi(line) == kModeEscOnly ? kModeEscOnly : kModeAllKeys;
}

// A file that cannot be written leaves the choice to this run only.
void store_cursor_key_mode(std::int16_t mode) {
  char path[128];
  if (!addon_file(path, "HOLVENIX.CRS")) return;
  host::HostFile* file = host::file_open(path, "wt");
  if (!file) return;
  host::file_puts(mode == kModeEscOnly ? "2\n" : "1\n", file);
  host::file_close(file);
}

host::KeyHook hook_of(std::int16_t mode) {
  return mode == kModeEscOnly ? esc_only_hook : cursor_hook;
}

// Alt-K: a key still waiting in the mailbox belongs to the old mode and is dropped.
int switch_cursor_key_mode(DoorKeys& keys) {
  const std::int16_t next = keys.cursor_key_mode == kModeEscOnly ? kModeAllKeys : kModeEscOnly;
  keys.mailbox.local_key_pending = false;
  host::hook_remove(host::kHookLocalKey, hook_of(keys.cursor_key_mode));
  host::hook_install(host::kHookLocalKey, hook_of(next), &keys);
  keys.cursor_key_mode = next;
  store_cursor_key_mode(next);
  return 1;
}

std::int16_t ini_number(const char* path, const char* key) {
  char value[4];
  if (host::ini_read_value(path, key, value, 3) != 1) return 0;
  return static_cast<std::int16_t>(std::atoi(value));
}

void read_release_settings(DoorKeys& keys) {
  char path[128];
  const bool named = addon_file(path, "HOLVENIX.INI");
  keys.release_mode = named ? ini_number(path, "MULTITSK") : 0;
  const std::int16_t strength = named ? ini_number(path, "STRENGTH") : 0;
  keys.release_strength = std::clamp<std::int16_t>(strength, 0, kMaxStrength);
}

}  // namespace

void door_startup(DoorKeys& keys) {
  keys.keypad_arrows = true;
  keys.letter_arrows = true;
  keys.cursor_key_mode = stored_cursor_key_mode();
  host::hook_install(host::kHookLocalKey, hook_of(keys.cursor_key_mode), &keys);
  keys.mailbox.local_key_pending = false;
  read_release_settings(keys);
}

int cursor_hook(void* door_keys, std::uint16_t key) {
  auto& keys = *static_cast<DoorKeys*>(door_keys);
  if (cursor_or_editing_key(key)) return mailbox_take(keys.mailbox, key);
  if (key == host::kScanAltK) return switch_cursor_key_mode(keys);
  return 0;
}

int esc_only_hook(void* door_keys, std::uint16_t key) {
  auto& keys = *static_cast<DoorKeys*>(door_keys);
  if (key == host::kLocalEscape) return mailbox_take(keys.mailbox, key);
  if (key == host::kScanAltK) return switch_cursor_key_mode(keys);
  return 0;
}

}  // namespace support
