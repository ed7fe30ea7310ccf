/*
 * Turns a run of names into the table that find_names_beginning probes for each listing line. Each
 * name is upper-cased into two words, hashed into an open-addressed slot array and, depending on
 * its length, marked in a prefix filter. The table is reused from run to run, so fill_name_table
 * first resets the parts the new run will use.
 */
#include "search/name_table.h"

namespace search {

namespace {

using namespace name_table_detail;

constexpr std::size_t kFewestSlots = 64;
constexpr std::size_t kFewestFilterBits = 1024;
constexpr std::size_t kFilterBitsPerName = 16;

// A name of the same text as one before it only notes that one.
void insert_name(NameTable& table, std::size_t name) {
  // The probe stops only at an equal name or a free slot; fill_name_table makes at least twice as
  // many slots as names, so a free one is there.
  std::size_t slot = slot_of(table.low[name], table.high[name], table.length[name], table.slot_mask);
  for (; table.slots[slot] != 0; slot = (slot + 1) & table.slot_mask) {
    const std::size_t first = table.slots[slot] - 1u;
    if (table.low[first] == table.low[name] && table.high[first] == table.high[name] &&
        table.length[first] == table.length[name]) {
      table.first_same[name] = static_cast<std::uint16_t>(first);
      return;
    }
  }
  table.slots[slot] = static_cast<std::uint16_t>(name + 1);
  table.first_same[name] = static_cast<std::uint16_t>(name);
}

void add_to_filter(std::uint64_t* filter, std::size_t mask, std::uint64_t prefix) {
  const std::size_t bit = filter_bit(prefix, mask);
  filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

void add_to_filters(NameTable& table, std::size_t name) {
  // Length 5 gives 0x20, inside 0xF0, so four characters are marked; length 8 gives 0x100 and
  // marks eight. Names of one to three characters enter neither filter.
  const std::uint32_t length_bit = 1u << table.length[name];
  if (length_bit & kEightFiltered) add_to_filter(table.eight_filter, table.filter_mask, table.low[name]);
  if (length_bit & kFourFiltered) add_to_filter(table.four_filter, table.filter_mask, four_characters(table.low[name]));
}

// The first byte of a name, and its other case; an empty name begins every line.
void note_first_byte(NameTable& table, char first) {
  if (first == '\0') {
    std::fill_n(table.may_begin, 256, true);
    return;
  }
  // Unsigned, so that bytes from 0x80 on stay valid indexes.
  const auto upper = static_cast<unsigned char>(support::ascii_upper(first));
  table.may_begin[upper] = true;
  if (upper >= 'A' && upper <= 'Z') table.may_begin[upper + ('a' - 'A')] = true;
}

}  // namespace

void fill_name_table(NameTable& table, const NameRun& run) {
  // Doubling keeps both sizes powers of two, as the masks require: 100 names give 256 slots and
  // 2048 filter bits.
  std::size_t slots = kFewestSlots;
  while (slots < 2 * run.count) slots *= 2;
  table.slot_mask = slots - 1;
  std::fill_n(table.slots, slots, std::uint16_t{0});
  std::size_t filter_bits = kFewestFilterBits;
  while (filter_bits < kFilterBitsPerName * run.count && filter_bits < 64 * NameTable::kMostFilterWords) filter_bits *= 2;
  table.filter_mask = filter_bits - 1;
  table.lengths = 0;
  std::fill_n(table.may_begin, 256, false);
  for (std::size_t name = 0; name < run.count; ++name) {
    // Zeros past the name make its words equal to the keys a lookup cuts from a line with
    // first_bytes.
    char padded[16] = {};
    const std::size_t length = strnlen(run.names[name], kLongestName);
    std::memcpy(padded, run.names[name], length);
    table.low[name] = upper_word_at(padded);
    table.high[name] = upper_word_at(padded + 8);
    table.length[name] = static_cast<std::uint8_t>(length);
    table.lengths |= 1u << length;
    note_first_byte(table, run.names[name][0]);
    insert_name(table, name);
  }
  // A filter no length of the run needs is never read: its memory is left untouched.
  if (table.lengths & kFourFiltered) std::fill_n(table.four_filter, filter_bits / 64, std::uint64_t{0});
  if (table.lengths & kEightFiltered) std::fill_n(table.eight_filter, filter_bits / 64, std::uint64_t{0});
  // Runs after the clearing above, which needs the lengths of all names first.
  for (std::size_t name = 0; name < run.count; ++name) add_to_filters(table, name);
}

}  // namespace search
