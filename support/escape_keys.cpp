#include "support/escape_keys.h"

#include <cstring>

#include "host/terminal.h"
#include "support/key_input.h"

namespace support {

namespace {

struct EscapeKey {
  char sequence[8];  ///< the bytes after ESC
  std::uint8_t key;
};

// Every sequence a key reader knows; any other complete one is no key.
constexpr EscapeKey kEscapeKeys[] = {
    {"[A", kKeyUp},    {"OA", kKeyUp},    {"[B", kKeyDown}, {"OB", kKeyDown},
    {"[C", kKeyRight}, {"OC", kKeyRight}, {"[D", kKeyLeft}, {"OD", kKeyLeft},
    {"[H", kKeyHome},  {"OH", kKeyHome},  {"[K", kKeyEnd},  {"OK", kKeyEnd},
    // Home and End as VT220 keypads, PuTTY and xterm send them; ESC[H and ESC[K above are
    // ANSI.SYS's, as SyncTERM and NetRunner send them.
    {"[1~", kKeyHome}, {"[7~", kKeyHome}, {"[4~", kKeyEnd},  {"[8~", kKeyEnd},
    {"[F", kKeyEnd},   {"OF", kKeyEnd},
    {"[5~", kKeyPageUp}, {"[6~", kKeyPageDown}, {"[V", kKeyPageUp}, {"[U", kKeyPageDown},
    {"OP", kKeyHelp},  {"[11~", kKeyHelp},
};

constexpr int kNoByte = -1;   // nothing came in time
constexpr int kDropped = -1;  // as remote_escape_key reports a sequence that names no key
// A terminal sends a key's bytes together, but a line may split them: the rest is waited
// for in short sleeps, up to this many that bring nothing (about 100 ms). Not the release
// call: that one may give the processor away for much longer when nothing comes.
constexpr int kEmptySlicesAllowed = 10;
constexpr std::uint32_t kSliceMs = 10;
constexpr std::size_t kLongestKept = 16;

bool parameter_or_intermediate(int byte) { return byte >= 0x20 && byte <= 0x3F; }
bool final_byte(int byte) { return byte >= 0x40 && byte <= 0x7E; }

// The next byte of the sequence: one waiting, else one that arrives while slices are left.
int sequence_byte(int& empty_slices) {
  for (;;) {
    int byte = host::key_next_byte();
    if (byte != host::kNoByteWaiting) return byte;
    if (empty_slices >= kEmptySlicesAllowed) return kNoByte;
    ++empty_slices;
    host::sleep_ms(kSliceMs);
  }
}

}  // namespace

int escape_sequence_key(const char* sequence, std::size_t length) {
  for (const EscapeKey& known : kEscapeKeys) {
    if (std::strlen(known.sequence) == length && std::memcmp(known.sequence, sequence, length) == 0) {
      return known.key;
    }
  }
  return 0;
}

int remote_escape_key(std::uint8_t& held) {
  int empty_slices = 0;
  char sequence[kLongestKept];
  std::size_t length = 0;
  int introducer = sequence_byte(empty_slices);
  if (introducer == kNoByte) return kKeyEscape;
  if (introducer != '[' && introducer != 'O') {
    held = static_cast<std::uint8_t>(introducer);  // a key typed after a lone ESC
    return kKeyEscape;
  }
  sequence[length++] = static_cast<char>(introducer);
  for (;;) {
    int byte = sequence_byte(empty_slices);
    if (byte == kNoByte) return kKeyEscape;  // it never completed
    bool ends = final_byte(byte);
    if (!ends && (introducer == 'O' || !parameter_or_intermediate(byte))) {
      held = static_cast<std::uint8_t>(byte);  // no part of a sequence: the next key
      return kKeyEscape;
    }
    // Bytes past the kept ones make the sequence one that no table entry holds.
    if (length < kLongestKept) sequence[length] = static_cast<char>(byte);
    ++length;
    if (ends) {
      int key = length <= kLongestKept ? escape_sequence_key(sequence, length) : 0;
      return key != 0 ? key : kDropped;
    }
  }
}

}  // namespace support
