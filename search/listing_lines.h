// An area listing held in memory: read once for everything one search does with one area.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace search {

/// A line of an area listing by its first 8 characters upper-cased, packed so that their order
/// is the order of the texts (a shorter line is padded with NUL).
struct KeyedLine {
  std::uint64_t key;
  std::uint32_t line;
};

/// One area listing read once for all the candidates of its area: every line as the scan reads
/// it (pieces of at most 249 characters), the kind of each line once it was needed, and the
/// lines grouped by their first character upper-cased, a large group sorted by its keys, so
/// that the lines a name begins are found without going through the others. Memory: the
/// largest listing of the search.
struct ListingLines {
  std::uint16_t area = 0;               ///< the area number the lines are of; 0: none held
  std::vector<char> text;               ///< the lines, each NUL-terminated, one after the other
  std::vector<std::uint32_t> starts;    ///< where each line begins in text
  std::size_t longest = 0;              ///< characters of the longest line
  std::vector<std::int8_t> kinds;       ///< classify_listing_line's answer; -1 until asked
  std::vector<std::uint32_t> group_start;  ///< where each first character's lines begin in by_group; 257 once made
  std::vector<KeyedLine> by_group;      ///< the lines by first character, each group in listing order until sorted
  std::vector<bool> group_sorted;       ///< whether a first character's group is sorted by its keys
  std::vector<std::uint32_t> matched;   ///< the lines one name begins, in listing order
};

/// Reads the area listing at the DOS path `path` as area `area`, line by line as the scan reads
/// it; false, holding no area, when it cannot be opened.
bool read_listing_lines(ListingLines& listing, const char* path, std::uint16_t area);

/// Holds no lines and no area; the memory taken stays for the next lines.
void clear_listing_lines(ListingLines& listing);
/// Holds one more line: a piece as the scan reads it. Inline: it runs for every line.
inline void hold_line(ListingLines& listing, std::string_view piece) {
  listing.starts.push_back(static_cast<std::uint32_t>(listing.text.size()));
  listing.text.insert(listing.text.end(), piece.begin(), piece.end());
  listing.text.push_back('\0');
  listing.longest = std::max(listing.longest, piece.size());
}
/// Makes the lines held those of area `area`, none of them classified yet.
void hold_area(ListingLines& listing, std::uint16_t area);

/// Whether the lines held are those of area `area`.
inline bool holds_area(const ListingLines& listing, std::uint16_t area) { return listing.area != 0 && listing.area == area; }
inline std::size_t line_count(const ListingLines& listing) { return listing.starts.size(); }
/// Characters of line i, its terminator not counted.
inline std::size_t line_length(const ListingLines& listing, std::size_t i) {
  std::size_t end = i + 1 < listing.starts.size() ? listing.starts[i + 1] : listing.text.size();
  return end - listing.starts[i] - 1;
}
inline const char* line_at(const ListingLines& listing, std::size_t i) { return listing.text.data() + listing.starts[i]; }

}  // namespace search
