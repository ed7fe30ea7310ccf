// Text into a fixed-size field of the modules' records: cut to fit, always terminated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace runtime {

/// REQUIRES: size > 0.
inline void copy_bounded(char* out, std::size_t size, std::string_view text) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace runtime
