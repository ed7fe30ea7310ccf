// UTF-8 encoding of single characters, shared by the code page 437 translation and the screen.
#pragma once

#include <string>

namespace runtime {

/// Appends the UTF-8 form of ch to out; a value beyond U+10FFFF or a surrogate appends U+FFFD.
void append_utf8(std::string& out, char32_t ch);

}  // namespace runtime
