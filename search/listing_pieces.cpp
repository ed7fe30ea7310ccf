#include "search/listing_pieces.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/result_listing.h"

namespace search {

namespace {

constexpr std::size_t kPieceLength = support::kListingLineSize - 1;

using Block = unsigned char __attribute__((vector_size(16)));

// One bit, the top one, for each byte of the 16 that is a line feed.
std::uint64_t feed_bits(const char* bytes, std::uint64_t& high_half) {
  Block block;
  std::memcpy(&block, bytes, sizeof block);
  const auto feeds = block == static_cast<unsigned char>('\n');
  std::uint64_t halves[2];
  std::memcpy(halves, &feeds, sizeof halves);
  high_half = halves[1] & 0x8080808080808080u;
  return halves[0] & 0x8080808080808080u;
}

void note_feeds(ListingPieces& pieces, std::size_t from, std::uint64_t bits) {
  for (; bits != 0; bits &= bits - 1) {
    pieces.feeds[pieces.feed_count++] = static_cast<std::uint16_t>(from + static_cast<std::size_t>(std::countr_zero(bits)) / 8);
  }
}

// Every line feed of the block found at once, sixteen bytes a step, so that cutting a piece
// is a look-up.
void find_feeds(ListingPieces& pieces) {
  pieces.feed_count = pieces.next_feed = 0;
  std::size_t i = 0;
  for (; i + sizeof(Block) <= pieces.held; i += sizeof(Block)) {
    std::uint64_t high = 0;
    const std::uint64_t low = feed_bits(pieces.block + i, high);
    if ((low | high) == 0) continue;
    note_feeds(pieces, i, low);
    note_feeds(pieces, i + 8, high);
  }
  for (; i < pieces.held; ++i) {
    if (pieces.block[i] == '\n') pieces.feeds[pieces.feed_count++] = static_cast<std::uint16_t>(i);
  }
}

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
  find_feeds(pieces);
}

}  // namespace

void start_pieces(ListingPieces& pieces, host::HostFile* file) {
  pieces.file = file;
  pieces.held = pieces.at = pieces.feed_count = pieces.next_feed = 0;
  pieces.text_ends = pieces.nul_in_block = false;
}

bool next_piece(ListingPieces& pieces, std::string_view& piece) {
  if (pieces.held - pieces.at < kPieceLength && !pieces.text_ends) refill(pieces);
  if (pieces.at == pieces.held) return false;
  while (pieces.next_feed < pieces.feed_count && pieces.feeds[pieces.next_feed] < pieces.at) ++pieces.next_feed;
  std::size_t length = std::min(pieces.held - pieces.at, kPieceLength);
  if (pieces.next_feed < pieces.feed_count) length = std::min(length, pieces.feeds[pieces.next_feed] - pieces.at + 1);
  const char* start = pieces.block + pieces.at;
  pieces.at += length;
  piece = {start, pieces.nul_in_block ? strnlen(start, length) : length};
  return true;
}

}  // namespace search
