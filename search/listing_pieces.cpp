#include "search/listing_pieces.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace search {

namespace {

void note_feeds(ListingPieces& pieces, std::size_t from, std::uint32_t bits) {
  for (; bits != 0; bits &= bits - 1) {
    pieces.feeds[pieces.feed_count++] = static_cast<std::uint16_t>(from + static_cast<std::size_t>(std::countr_zero(bits)));
  }
}

// Every line feed of the block found at once, so that cutting a piece is a look-up: 32 bytes
// a step where the processor compares sixteen at once.
void find_feeds(ListingPieces& pieces) {
  pieces.feed_count = pieces.next_feed = 0;
  std::size_t i = 0;
#ifdef __SSE2__
  const __m128i feed = _mm_set1_epi8('\n');
  for (; i + 32 <= pieces.held; i += 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pieces.block + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pieces.block + i + 16));
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, feed))) |
                      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, feed))) << 16;
    note_feeds(pieces, i, bits);
  }
#endif
  for (; i < pieces.held; ++i) {
    if (pieces.block[i] == '\n') pieces.feeds[pieces.feed_count++] = static_cast<std::uint16_t>(i);
  }
}

}  // namespace

void refill_pieces(ListingPieces& pieces) {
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

void start_pieces(ListingPieces& pieces, host::HostFile* file) {
  pieces.file = file;
  pieces.held = pieces.at = pieces.feed_count = pieces.next_feed = 0;
  pieces.text_ends = pieces.nul_in_block = false;
}

}  // namespace search
