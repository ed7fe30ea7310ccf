// The keys a remote caller's terminal sends as escape sequences, read whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

/// The key code of a complete sequence, given as the bytes after ESC ("[A", "OD"); 0 when
/// it names no key.
int escape_sequence_key(const char* sequence, std::size_t length);

/// Reads the rest of a remote ESC's sequence and returns its key: Escape when none follows
/// or it never completes, -1 for a complete sequence that names no key (dropped whole). A
/// byte read that belongs to no sequence is left in `held` (0 when none) as the next key.
int remote_escape_key(std::uint8_t& held);

}  // namespace support
