// A run's names upper-cased and hashed, so that the names a listing line begins with are found
// by one probe for each length of name the run holds, most lines passing over after a filter.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "search/name_run.h"
#include "support/ascii_case.h"

namespace search {

struct NameTable {
  static constexpr std::size_t kMostSlots = 2 * kRunNames;
  static constexpr std::size_t kMostFilterWords = 1024;
  // A name's characters upper-cased, packed in two words, first character lowest, zero past them.
  std::uint64_t low[kRunNames];
  std::uint64_t high[kRunNames];
  std::uint8_t length[kRunNames];
  /// The first name of the same text (A to Z in either case): only it is reported, so that a
  /// run of one name many times costs what the name once does.
  std::uint16_t first_same[kRunNames];
  std::uint16_t slots[kMostSlots];     ///< the first name of a text, plus one; 0 for a free slot
  std::size_t slot_mask;
  /// A bit for the first four characters of every name of four to seven characters, and one
  /// for the first eight of every longer name: most lines pass over after one of them.
  std::uint64_t four_filter[kMostFilterWords];
  std::uint64_t eight_filter[kMostFilterWords];
  std::size_t filter_mask;
  std::uint32_t lengths;  ///< bit L: the run holds a name of L characters
  bool may_begin[256];    ///< whether a name begins with the byte, in either case; all for an empty name
};

/// Makes the table of the run's names; the table's parts in use scale with the run.
void fill_name_table(NameTable& table, const NameRun& run);

namespace name_table_detail {

/// Eight characters from `text` upper-cased, the first in the lowest byte.
inline std::uint64_t upper_word_at(const char* text) {
  std::uint64_t word;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return support::ascii_upper_word(word);
}

inline std::uint64_t first_bytes(std::uint64_t word, std::size_t count) {
  return count >= 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
}

inline std::size_t slot_of(std::uint64_t low, std::uint64_t high, std::size_t length, std::size_t mask) {
  const std::uint64_t mixed = (low ^ (high * 0x9E3779B97F4A7C15u) ^ length) * 0xC2B2AE3D27D4EB4Fu;
  return static_cast<std::size_t>(mixed >> 32) & mask;
}

/// Lengths whose names the four-character and the eight-character filter hold.
inline constexpr std::uint32_t kFourFiltered = 0xF0, kEightFiltered = ~std::uint32_t{0xFF};

inline std::uint64_t four_characters(std::uint64_t word) { return word & 0xFFFFFFFFu; }

inline std::size_t filter_bit(std::uint64_t prefix, std::size_t mask) {
  return static_cast<std::size_t>((prefix * 0x9E3779B97F4A7C15u) >> 48) & mask;
}

inline bool filter_holds(const std::uint64_t* filter, std::size_t mask, std::uint64_t prefix) {
  const std::size_t bit = filter_bit(prefix, mask);
  return (filter[bit / 64] >> (bit % 64)) & 1;
}

}  // namespace name_table_detail

/// Calls found(i) for every name i of the run that the line begins with, A to Z compared
/// without regard to case, that is the first of its text (first_same[i] == i). Inlined: it
/// runs for every line of a listing. REQUIRES: sixteen bytes can be read from `line`.
template <class Found>
[[gnu::always_inline]] inline void find_names_beginning(const NameTable& table, const char* line, std::size_t line_length, Found&& found) {
  using namespace name_table_detail;
  if (!table.may_begin[static_cast<unsigned char>(line[0])]) return;
  const std::uint64_t low = upper_word_at(line);
  std::uint32_t lengths = table.lengths & ((2u << std::min(line_length, kLongestName)) - 1);
  if ((lengths & kEightFiltered) != 0 && !filter_holds(table.eight_filter, table.filter_mask, low)) lengths &= ~kEightFiltered;
  if ((lengths & kFourFiltered) != 0 && !filter_holds(table.four_filter, table.filter_mask, four_characters(low))) {
    lengths &= ~kFourFiltered;
  }
  const std::uint64_t high = lengths >> 9 != 0 ? upper_word_at(line + 8) : 0;
  for (; lengths != 0; lengths &= lengths - 1) {
    const std::size_t length = static_cast<std::size_t>(std::countr_zero(lengths));
    const std::uint64_t key_low = first_bytes(low, length), key_high = length > 8 ? first_bytes(high, length - 8) : 0;
    for (std::size_t slot = slot_of(key_low, key_high, length, table.slot_mask); table.slots[slot] != 0;
         slot = (slot + 1) & table.slot_mask) {
      const std::size_t name = table.slots[slot] - 1u;
      if (table.low[name] != key_low || table.high[name] != key_high || table.length[name] != length) continue;
      found(name);
      break;
    }
  }
}

}  // namespace search
