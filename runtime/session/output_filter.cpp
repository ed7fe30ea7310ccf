#include "runtime/session/output_filter.h"

#include <algorithm>

#include "runtime/screen/cp437.h"

namespace runtime {

namespace {

constexpr std::string_view kClear = "\x1b[2J";

// A byte the filter changes or must follow: a line feed, the start of ESC[2J, and for UTF-8
// callers every byte of code page 437's upper half.
bool needs_care(char c, bool utf8) { return c == '\n' || c == '\x1b' || (utf8 && static_cast<unsigned char>(c) >= 0x80); }

}  // namespace

void OutputFilter::apply(std::string_view bytes, std::string& out) {
  while (!bytes.empty()) {
    // Plain text between the bytes that need care goes out as one piece.
    if (matched_ == 0) {
      auto plain = std::find_if(bytes.begin(), bytes.end(), [&](char c) { return needs_care(c, utf8_); });
      std::size_t n = static_cast<std::size_t>(plain - bytes.begin());
      if (n > 0) {
        out.append(bytes.data(), n);
        last_ = bytes[n - 1];
        bytes.remove_prefix(n);
        continue;
      }
    }
    char c = bytes.front();
    bytes.remove_prefix(1);
    if (c == '\n' && last_ != '\r') out += '\r';
    last_ = c;
    if (utf8_ && static_cast<unsigned char>(c) >= 0x80) {
      out += cp437_to_utf8(std::string_view(&c, 1));
    } else {
      out += c;
    }
    matched_ = (c == kClear[matched_]) ? matched_ + 1 : (c == kClear[0] ? 1 : 0);
    if (matched_ == kClear.size()) {
      out += "\x1b[H";
      matched_ = 0;
    }
  }
}

}  // namespace runtime
