#include "runtime/session/output_filter.h"

#include "runtime/screen/cp437.h"

namespace runtime {

std::string OutputFilter::apply(std::string_view bytes) {
  static constexpr std::string_view kClear = "\x1b[2J";
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\n' && last_ != '\r') out += '\r';
    last_ = c;
    if (utf8_ && byte >= 0x80) {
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
  return out;
}

}  // namespace runtime
