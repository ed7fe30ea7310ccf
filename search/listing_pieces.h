// An area listing read in blocks and cut into the pieces file_gets gives the listing scan.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "host/files.h"
#include "support/result_listing.h"

namespace search {

/// The listing's bytes a block at a time, read as they are and made text where they lie: a NUL
/// becomes a blank, a Ctrl-Z ends the text, and a CR before a line feed becomes the piece's line
/// feed when the piece is cut, so that no byte is copied. The kSlack bytes after what is held are
/// zero, so that a piece's first sixteen bytes can be loaded at once; what lies past the piece
/// means nothing.
struct ListingPieces {
  /// A binary file's stream buffer holds as much: a read of this size goes past it.
  static constexpr std::size_t kReadSize = std::size_t{16} << 10;
  /// Room before a read for the bytes of the last block not yet cut: fewer than a piece.
  static constexpr std::size_t kRestRoom = 256;
  static constexpr std::size_t kSlack = 16;
  host::HostFile* file;
  std::size_t held;  ///< where the bytes read end
  std::size_t at;    ///< where the next piece begins
  bool text_ends;    ///< the text has nothing past `held`
  char block[kRestRoom + kReadSize + kSlack];
};

/// Starts reading a listing opened in binary mode.
void start_pieces(ListingPieces& pieces, host::HostFile* file);
/// Keeps the bytes not yet cut and reads behind them, so that a whole piece is held, and the
/// byte after it.
void refill_pieces(ListingPieces& pieces);

/// Whether next_piece may give another piece.
inline bool pieces_left(const ListingPieces& pieces) { return !pieces.text_ends || pieces.at != pieces.held; }

/// The next piece as file_gets with a buffer of kLongest + 1 bytes (kListingLineSize unless
/// told) leaves it in text mode: up to and with a line feed, at most kLongest characters. False
/// at the text's end. The piece lives in the block until the next call. Inline: a search cuts
/// every line with it.
template <std::size_t kLongest = support::kListingLineSize - 1>
inline bool next_piece(ListingPieces& pieces, std::string_view& piece) {
  static_assert(kLongest < ListingPieces::kRestRoom, "the bytes not yet cut must fit before a read");
  if (pieces.held - pieces.at <= kLongest && !pieces.text_ends) refill_pieces(pieces);
  if (pieces.at == pieces.held) return false;
  char* const start = pieces.block + pieces.at;
  // A line feed just past the longest piece still ends it when a CR stands before it.
  const std::size_t reach = std::min(pieces.held - pieces.at, kLongest + 1);
  if (auto* feed = static_cast<char*>(std::memchr(start, '\n', reach))) {
    const bool cr_before = feed > start && feed[-1] == '\r';
    const auto length = static_cast<std::size_t>(feed - start) + (cr_before ? 0 : 1);  // as text
    if (length <= kLongest) {
      if (cr_before) feed[-1] = '\n';
      pieces.at += static_cast<std::size_t>(feed - start) + 1;
      piece = {start, length};
      return true;
    }
  }
  // A piece cut short of its line end leaves the end for the next one.
  const std::size_t length = std::min(pieces.held - pieces.at, kLongest);
  pieces.at += length;
  piece = {start, length};
  return true;
}

}  // namespace search
