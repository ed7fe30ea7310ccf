#include "search/listing_scan.h"

#include <algorithm>

#include "host/terminal.h"
#include "support/listing_line.h"

namespace search {

namespace {

constexpr std::size_t kKeyLength = 8;

// The first characters of a text upper-cased, big-endian, the rest filled with `fill`.
std::uint64_t key_of(const char* text, unsigned char fill) {
  std::uint64_t key = 0;
  std::size_t i = 0;
  for (; i < kKeyLength && text[i]; ++i) key = key << 8 | static_cast<unsigned char>(name_upper(text[i]));
  for (; i < kKeyLength; ++i) key = key << 8 | fill;
  return key;
}

bool holds_area(const ListingLines& listing, const SearchFrame& frame) {
  return listing.area != 0 && listing.area == frame.area_number;
}

// A few names are found faster by going through the lines than by sorting them.
constexpr std::uint32_t kNamesBeforeIndex = 4;

// The lines by their keys, made when enough names are looked for.
void index_lines(ListingLines& listing) {
  if (!listing.by_key.empty() || line_count(listing) == 0) return;
  for (std::uint32_t i = 0; i < line_count(listing); ++i) listing.by_key.push_back({key_of(line_at(listing, i), 0), i});
  std::sort(listing.by_key.begin(), listing.by_key.end(),
            [](const KeyedLine& a, const KeyedLine& b) { return a.key < b.key; });
}

// The lines the name begins have keys in one run: from the name's key filled with the lowest
// byte to the one filled with the highest. Kept in listing order.
void find_lines_beginning(ListingLines& listing, const char* name) {
  listing.matched.clear();
  if (++listing.names_sought <= kNamesBeforeIndex) {
    for (std::uint32_t i = 0; i < line_count(listing); ++i) {
      if (begins_with_name(line_at(listing, i), name)) listing.matched.push_back(i);
    }
    return;
  }
  index_lines(listing);
  auto key_below = [](const KeyedLine& line, std::uint64_t key) { return line.key < key; };
  auto first = std::lower_bound(listing.by_key.begin(), listing.by_key.end(), key_of(name, 0x00), key_below);
  const std::uint64_t last_key = key_of(name, 0xFF);
  for (auto it = first; it != listing.by_key.end() && it->key <= last_key; ++it) {
    if (begins_with_name(line_at(listing, it->line), name)) listing.matched.push_back(it->line);
  }
  std::sort(listing.matched.begin(), listing.matched.end());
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
  if (kind_of(listing, matched) == support::kLineEntry) write_entry(frame.result, line_at(listing, matched), frame.area_number);
  std::size_t next = matched + 1;
  for (; next < line_count(listing) && kind_of(listing, next) == support::kLineContinuation; ++next) {
    write_continuation(frame.result, line_at(listing, next));
  }
  return next;
}

}  // namespace

ScanResult scan_listing(SearchFrame& frame, const char* name) {
  ListingLines& listing = frame.listing;
  if (!holds_area(listing, frame) && !read_listing_lines(listing, frame.area.listing_path, frame.area_number)) {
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
