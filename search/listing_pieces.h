// An area listing read in blocks and cut into the pieces file_gets gives the listing scan.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/files.h"
#include "support/result_listing.h"

namespace search {

/// The listing's text a block at a time. The kSlack bytes after what is held are zero, so that
/// a piece's first sixteen bytes can be loaded at once; what lies past the piece means nothing.
struct ListingPieces {
  static constexpr std::size_t kBlockSize = std::size_t{16} << 10;
  static constexpr std::size_t kSlack = 16;
  host::HostFile* file;
  std::size_t held;   ///< bytes of the block read and not yet cut
  std::size_t at;     ///< where the next piece begins
  bool text_ends;     ///< the file has nothing past `held`
  bool nul_in_block;  ///< a NUL is in the block: a piece is kept only up to it
  std::size_t feed_count;  ///< line feeds in the block
  std::size_t next_feed;   ///< the first of them not behind `at`
  char block[kBlockSize + kSlack];
  std::uint16_t feeds[kBlockSize];  ///< where the block's line feeds are, in order
};

/// Starts reading an open listing.
void start_pieces(ListingPieces& pieces, host::HostFile* file);
/// Keeps the bytes not yet cut and reads behind them, so that a whole piece is held.
void refill_pieces(ListingPieces& pieces);

/// The next piece as file_gets with a buffer of kListingLineSize leaves it: up to and with a
/// line feed, at most 249 characters, kept only up to a NUL. False at the listing's end. The
/// piece lives in the block until the next call. Inline: a search cuts every line with it.
inline bool next_piece(ListingPieces& pieces, std::string_view& piece) {
  constexpr std::size_t kPieceLength = support::kListingLineSize - 1;
  if (pieces.held - pieces.at < kPieceLength && !pieces.text_ends) refill_pieces(pieces);
  if (pieces.at == pieces.held) return false;
  std::size_t length = std::min(pieces.held - pieces.at, kPieceLength);
  // A piece cut short of its line feed leaves the feed for the next one.
  if (pieces.next_feed < pieces.feed_count && pieces.feeds[pieces.next_feed] - pieces.at < length) {
    length = pieces.feeds[pieces.next_feed++] - pieces.at + 1;
  }
  const char* start = pieces.block + pieces.at;
  pieces.at += length;
  piece = {start, pieces.nul_in_block ? strnlen(start, length) : length};
  return true;
}

}  // namespace search
