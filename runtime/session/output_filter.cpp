#include "runtime/session/output_filter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/screen/cp437.h"

namespace runtime {

namespace {

constexpr std::string_view kClear = "\x1b[2J";

// A byte the filter changes or must follow: a line feed, the start of ESC[2J, and for UTF-8
// callers every byte of code page 437's upper half.
bool needs_care(char c, bool utf8) { return c == '\n' || c == '\x1b' || (utf8 && static_cast<unsigned char>(c) >= 0x80); }

// Eight bytes at once: the high bit of each byte of the word that is a line feed or ESC, or
// for UTF-8 callers above 0x7F. A word compares exactly up to its first such byte.
std::uint64_t care_bits(std::uint64_t word, bool utf8) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t line_feeds = word ^ ('\n' * kOnes), escapes = word ^ ('\x1b' * kOnes);
  std::uint64_t found = ((line_feeds - kOnes) & ~line_feeds) | ((escapes - kOnes) & ~escapes);
  if (utf8) found |= word;
  return found & (0x80 * kOnes);
}

}  // namespace

// While no ESC[2J is begun, the next byte that needs care; otherwise the next byte.
std::size_t OutputFilter::next_in_need(std::string_view bytes, std::size_t at) const {
  if (matched_ != 0) return at;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, sizeof word);
      if (std::uint64_t found = care_bits(word, utf8_)) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (at < bytes.size() && !needs_care(bytes[at], utf8_)) ++at;
  return at;
}

// Bytes the filter leaves alone are gathered into runs that go out as one piece each: a
// search's progress is a stream of short texts full of escape sequences.
void OutputFilter::apply(std::string_view bytes, std::string& out) {
  std::size_t run = 0;  // where the bytes not yet appended begin
  for (std::size_t i = next_in_need(bytes, 0); i < bytes.size(); i = next_in_need(bytes, i + 1)) {
    const char c = bytes[i];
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
