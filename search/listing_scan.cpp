#include "search/listing_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/terminal.h"
#include "support/ascii_case.h"
#include "support/listing_line.h"

namespace search {

namespace {

constexpr std::size_t kKeyLength = 8;

// The first characters of a text upper-cased, big-endian, the rest filled with `fill`.
std::uint64_t key_of(const char* text, unsigned char fill) {
  std::uint64_t key = 0;
  std::size_t i = 0;
  for (; i < kKeyLength && text[i]; ++i) key = key << 8 | static_cast<unsigned char>(support::ascii_upper(text[i]));
  for (; i < kKeyLength; ++i) key = key << 8 | fill;
  return key;
}

// A line's key; a line of eight characters or more has them upper-cased as one word.
std::uint64_t line_key(const ListingLines& listing, std::uint32_t i) {
  const char* line = line_at(listing, i);
  if (line_length(listing, i) < kKeyLength || std::endian::native != std::endian::little) return key_of(line, 0);
  std::uint64_t word;
  std::memcpy(&word, line, sizeof word);
  return __builtin_bswap64(support::ascii_upper_word(word));
}

// A group this small is gone through in listing order; a larger one is sorted by its keys
// when first searched.
constexpr std::size_t kLinesGoneThrough = 48;

unsigned char first_upper(const char* text) { return static_cast<unsigned char>(support::ascii_upper(text[0])); }

// The lines grouped by their first character, each group in listing order (a counting sort),
// each with its key.
void group_lines(ListingLines& listing) {
  listing.group_start.assign(257, 0);
  for (std::uint32_t i = 0; i < line_count(listing); ++i) ++listing.group_start[first_upper(line_at(listing, i)) + 1];
  for (std::size_t c = 1; c < listing.group_start.size(); ++c) listing.group_start[c] += listing.group_start[c - 1];
  listing.by_group.resize(line_count(listing));
  std::vector<std::uint32_t> next(listing.group_start.begin(), listing.group_start.end() - 1);
  for (std::uint32_t i = 0; i < line_count(listing); ++i) {
    listing.by_group[next[first_upper(line_at(listing, i))]++] = {line_key(listing, i), i};
  }
  listing.group_sorted.assign(256, false);
}

void sort_group(ListingLines& listing, unsigned char c) {
  auto first = listing.by_group.begin() + listing.group_start[c], last = listing.by_group.begin() + listing.group_start[c + 1];
  std::sort(first, last, [](const KeyedLine& a, const KeyedLine& b) { return a.key < b.key; });
  listing.group_sorted[c] = true;
}

// The lines the name begins, in listing order. In a sorted group their keys form one run: from
// the name's key filled with the lowest byte to the one filled with the highest.
void find_lines_beginning(ListingLines& listing, const char* name) {
  listing.matched.clear();
  if (name[0] == '\0') {
    for (std::uint32_t i = 0; i < line_count(listing); ++i) listing.matched.push_back(i);
    return;
  }
  if (listing.group_start.empty()) group_lines(listing);
  const unsigned char c = first_upper(name);
  auto first = listing.by_group.begin() + listing.group_start[c], last = listing.by_group.begin() + listing.group_start[c + 1];
  if (!listing.group_sorted[c] && static_cast<std::size_t>(last - first) > kLinesGoneThrough) sort_group(listing, c);
  const std::uint64_t first_key = key_of(name, 0x00), last_key = key_of(name, 0xFF);
  if (listing.group_sorted[c]) {
    auto key_below = [](const KeyedLine& line, std::uint64_t key) { return line.key < key; };
    first = std::lower_bound(first, last, first_key, key_below);
    last = std::upper_bound(first, last, last_key, [](std::uint64_t key, const KeyedLine& line) { return key < line.key; });
  }
  // A line whose key lies between the two shares all the characters the key holds with the name.
  const std::size_t known = strnlen(name, kKeyLength);
  for (auto it = first; it != last; ++it) {
    if (it->key < first_key || it->key > last_key) continue;
    if (begins_with_name(line_at(listing, it->line) + known, name + known)) listing.matched.push_back(it->line);
  }
  if (listing.group_sorted[c]) std::sort(listing.matched.begin(), listing.matched.end());
}

// Classified when first needed, after note_match has made the area the current one.
std::int16_t kind_of(ListingLines& listing, std::size_t i) {
  if (listing.kinds[i] < 0) listing.kinds[i] = static_cast<std::int8_t>(support::classify_listing_line(line_at(listing, i)));
  return listing.kinds[i];
}

// The matched line, then its continuation lines; returns the line that ended the block, which
// is compared with the name again.
std::size_t copy_block(SearchFrame& frame, std::size_t matched) {
  ListingLines& listing = frame.listing;
  if (kind_of(listing, matched) == support::kLineEntry) {
    support::write_entry(frame.result, line_at(listing, matched), frame.area_number);
  }
  std::size_t next = matched + 1;
  for (; next < line_count(listing) && kind_of(listing, next) == support::kLineContinuation; ++next) {
    support::write_continuation(frame.result, line_at(listing, next));
  }
  return next;
}

}  // namespace

ScanResult scan_listing(SearchFrame& frame, const char* name) {
  ListingLines& listing = frame.listing;
  if (!holds_area(listing, frame.area_number) && !read_listing_lines(listing, frame.area.listing_path, frame.area_number)) {
    host::term_printf("Error!");
    return ScanResult::kListingMissing;
  }
  find_lines_beginning(listing, name);
  std::size_t compared_from = 0;  // lines before it belong to a block already copied
  for (std::uint32_t matched : listing.matched) {
    if (matched < compared_from) continue;
    note_match(frame, name);
    compared_from = copy_block(frame, matched);
  }
  return ScanResult::kDone;
}

}  // namespace search
