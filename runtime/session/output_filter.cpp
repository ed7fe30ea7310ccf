#include "runtime/session/output_filter.h"

#include "runtime/screen/cp437.h"

namespace runtime {

namespace {

constexpr std::string_view kClear = "\x1b[2J";

// A byte the filter changes or must follow: a line feed, the start of ESC[2J, and for UTF-8
// callers every byte of code page 437's upper half.
bool needs_care(char c, bool utf8) { return c == '\n' || c == '\x1b' || (utf8 && static_cast<unsigned char>(c) >= 0x80); }

}  // namespace

// Bytes the filter leaves alone are gathered into runs that go out as one piece each: a
// search's progress is a stream of short texts full of escape sequences.
void OutputFilter::apply(std::string_view bytes, std::string& out) {
  std::size_t run = 0;  // where the bytes not yet appended begin
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (matched_ == 0 && !needs_care(c, utf8_)) continue;
    const char before = i > 0 ? bytes[i - 1] : last_;
    if (c == '\n' && before != '\r') {
      out.append(bytes.data() + run, i - run).push_back('\r');
      run = i;
    } else if (utf8_ && static_cast<unsigned char>(c) >= 0x80) {
      out.append(bytes.data() + run, i - run).append(cp437_to_utf8(std::string_view(&c, 1)));
      run = i + 1;
    }
    matched_ = (c == kClear[matched_]) ? matched_ + 1 : (c == kClear[0] ? 1 : 0);
    if (matched_ == kClear.size()) {
      out.append(bytes.data() + run, i + 1 - run).append("\x1b[H");
      run = i + 1;
      matched_ = 0;
    }
  }
  out.append(bytes.data() + run, bytes.size() - run);
  if (!bytes.empty()) last_ = bytes.back();
}

}  // namespace runtime
