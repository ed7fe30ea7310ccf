#include "search/listing_pieces.h"

#include <algorithm>
#include <cstring>

#include "support/result_listing.h"

namespace search {

namespace {

constexpr std::size_t kPieceLength = support::kListingLineSize - 1;

// Keeps the bytes not yet cut and reads behind them, so that a whole piece is held.
void refill(ListingPieces& pieces) {
  std::memmove(pieces.block, pieces.block + pieces.at, pieces.held - pieces.at);
  pieces.held -= pieces.at;
  pieces.at = 0;
  const std::size_t wanted = ListingPieces::kBlockSize - pieces.held;
  const std::size_t got = host::file_read(pieces.block + pieces.held, 1, wanted, pieces.file);
  pieces.text_ends = got < wanted;
  pieces.held += got;
  std::memset(pieces.block + pieces.held, 0, ListingPieces::kSlack);
  pieces.nul_in_block = std::memchr(pieces.block, '\0', pieces.held) != nullptr;
}

}  // namespace

void start_pieces(ListingPieces& pieces, host::HostFile* file) {
  pieces.file = file;
  pieces.held = pieces.at = 0;
  pieces.text_ends = pieces.nul_in_block = false;
}

bool next_piece(ListingPieces& pieces, std::string_view& piece) {
  if (pieces.held - pieces.at < kPieceLength && !pieces.text_ends) refill(pieces);
  if (pieces.at == pieces.held) return false;
  const char* start = pieces.block + pieces.at;
  std::size_t length = std::min(pieces.held - pieces.at, kPieceLength);
  if (const void* end = std::memchr(start, '\n', length)) length = static_cast<std::size_t>(static_cast<const char*>(end) - start) + 1;
  pieces.at += length;
  piece = {start, pieces.nul_in_block ? strnlen(start, length) : length};
  return true;
}

}  // namespace search
