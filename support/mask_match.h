// DOS-like file-name masks: '*' covers the rest of the base name or extension, '?' one
// character or nothing at the end of a part, the '.' is literal.
#pragma once

namespace support {

/// 1 when `name` fits `mask`, 0 when not; no case folding.
int mask_match(const char* name, const char* mask);

}  // namespace support
