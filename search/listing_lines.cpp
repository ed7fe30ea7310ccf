#include "search/listing_lines.h"

#include "search/listing_pieces.h"

namespace search {

namespace {
constexpr std::size_t kTextRoom = std::size_t{4} << 20;
}  // namespace

void clear_listing_lines(ListingLines& listing) {
  listing.area = 0;
  listing.text.clear();
  listing.starts.clear();
  listing.group_start.clear();
  listing.longest = 0;
  // Room for a large listing at once, so that it is not copied as it grows; the memory is taken
  // only as far as the lines fill it.
  listing.text.reserve(kTextRoom);
  listing.starts.reserve(kTextRoom / 32);
}

void hold_area(ListingLines& listing, std::uint16_t area) {
  listing.kinds.assign(listing.starts.size(), -1);
  listing.area = area;
}

bool read_listing_lines(ListingLines& listing, const char* path, std::uint16_t area) {
  clear_listing_lines(listing);
  host::HostFile* file = host::file_open(path, "rb");  // made text as it is cut
  if (!file) return false;
  ListingPieces pieces;
  start_pieces(pieces, file);
  for (std::string_view piece; next_piece(pieces, piece);) hold_line(listing, piece);
  host::file_close(file);
  hold_area(listing, area);
  return true;
}

}  // namespace search
