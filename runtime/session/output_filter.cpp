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

// The next byte at or after `at` that needs care.
std::size_t OutputFilter::next_in_need(std::string_view bytes, std::size_t at) const {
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

// How many bytes from `at` go on with ESC[2J, `matched` of whose characters came before.
std::size_t OutputFilter::clear_going_on(std::string_view bytes, std::size_t at, std::size_t matched) {
  std::size_t length = 0;
  while (matched + length < kClear.size() && at + length < bytes.size() && bytes[at + length] == kClear[matched + length]) ++length;
  return length;
}

// Bytes the filter leaves alone are gathered into runs that go out as one piece each: a
// search's progress is a stream of short texts full of escape sequences. An ESC[2J that the
// last write began is finished first.
void OutputFilter::apply(std::string_view bytes, std::string& out) {
  std::size_t run = 0;  // where the bytes not yet appended begin
  std::size_t from = 0;
  if (matched_ != 0) {
    from = clear_going_on(bytes, 0, matched_);
    matched_ += from;
    if (matched_ < kClear.size() && from == bytes.size()) {
      out.append(bytes);
      return;
    }
    if (matched_ == kClear.size()) {
      out.append(bytes.data(), from).append("\x1b[H");
      run = from;
    }
    matched_ = 0;
  }
  for (std::size_t i = next_in_need(bytes, from); i < bytes.size(); i = next_in_need(bytes, i + 1)) {
    const char c = bytes[i];
    const char before = i > 0 ? bytes[i - 1] : last_;
    if (c == '\n' && before != '\r') {
      out.append(bytes.data() + run, i - run).push_back('\r');
      run = i;
    } else if (utf8_ && static_cast<unsigned char>(c) >= 0x80) {
      out.append(bytes.data() + run, i - run).append(cp437_to_utf8(std::string_view(&c, 1)));
      run = i + 1;
    } else if (c == kClear[0]) {
      const std::size_t length = 1 + clear_going_on(bytes, i + 1, 1);
      if (length == kClear.size()) {
        out.append(bytes.data() + run, i + length - run).append("\x1b[H");
        run = i + length;
        i += length - 1;
      } else if (i + length == bytes.size()) {
        matched_ = length;
      }
    }
  }
  out.append(bytes.data() + run, bytes.size() - run);
  if (!bytes.empty()) last_ = bytes.back();
}

}  // namespace runtime
