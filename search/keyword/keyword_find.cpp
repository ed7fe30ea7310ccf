#include "search/keyword/keyword_find.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "support/ascii_case.h"

namespace search {

namespace {

using Block = unsigned char __attribute__((vector_size(16)));

// A letter of the keyword matches both cases of itself once 0x20 is set in the text's byte;
// any other byte matches only itself.
struct FoldedByte {
  unsigned char fold;
  unsigned char want;
};

FoldedByte folded(char upper) {
  const auto byte = static_cast<unsigned char>(upper);
  const unsigned char fold = byte >= 'A' && byte <= 'Z' ? 0x20 : 0;
  return {fold, static_cast<unsigned char>(byte | fold)};
}

bool matches(FoldedByte f, char c) { return (static_cast<unsigned char>(c) | f.fold) == f.want; }

bool keyword_at(const char* at, std::string_view keyword) {
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (support::ascii_upper(at[i]) != keyword[i]) return false;
  }
  return true;
}

bool any(Block block) {
  std::uint64_t halves[2];
  std::memcpy(halves, &block, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

// Thirty-two places at once are tested for the keyword's first and last byte; only where both
// match is the rest compared.
std::size_t find_keyword(std::string_view text, std::size_t from, std::size_t to, std::string_view keyword) {
  if (keyword.empty()) return from;
  if (text.size() < keyword.size()) return to;
  const std::size_t last_start = std::min(to, text.size() - keyword.size() + 1);  // one past the last place it fits
  const FoldedByte first = folded(keyword.front()), last = folded(keyword.back());
  const char* bytes = text.data();
  const std::size_t tail = keyword.size() - 1;
  auto candidates_at = [&](std::size_t at) {
    Block heads, ends;
    std::memcpy(&heads, bytes + at, sizeof heads);
    std::memcpy(&ends, bytes + at + tail, sizeof ends);
    return reinterpret_cast<Block>(((heads | first.fold) == first.want) & ((ends | last.fold) == last.want));
  };
  std::size_t at = from;
  for (; at + 2 * sizeof(Block) <= last_start; at += 2 * sizeof(Block)) {
    const Block low = candidates_at(at), high = candidates_at(at + sizeof(Block));
    if (!any(low | high)) continue;
    for (std::size_t i = 0; i < sizeof(Block); ++i) {
      if (low[i] && keyword_at(bytes + at + i, keyword)) return at + i;
    }
    for (std::size_t i = 0; i < sizeof(Block); ++i) {
      if (high[i] && keyword_at(bytes + at + sizeof(Block) + i, keyword)) return at + sizeof(Block) + i;
    }
  }
  for (; at < last_start; ++at) {
    if (matches(first, bytes[at]) && matches(last, bytes[at + tail]) && keyword_at(bytes + at, keyword)) return at;
  }
  return to;
}

}  // namespace search
