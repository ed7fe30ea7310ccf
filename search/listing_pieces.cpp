#include "search/listing_pieces.h"

#include <cstring>

namespace search {

namespace {

// What text mode changes in the bytes just read, in place: the text ends at a Ctrl-Z, and a
// NUL reads as a blank.
void make_text(ListingPieces& pieces, std::size_t from) {
  char* const read = pieces.block + from;
  if (auto* end = static_cast<char*>(std::memchr(read, '\x1a', pieces.held - from))) {
    pieces.held = static_cast<std::size_t>(end - pieces.block);
    pieces.text_ends = true;
  }
  char* const held_end = pieces.block + pieces.held;
  for (char* nul = read; (nul = static_cast<char*>(std::memchr(nul, '\0', static_cast<std::size_t>(held_end - nul))));) {
    *nul++ = ' ';
  }
}

}  // namespace

void refill_pieces(ListingPieces& pieces) {
  // The rest goes just before the read, so that a read is always of a whole block.
  const std::size_t rest = pieces.held - pieces.at;
  std::memmove(pieces.block + ListingPieces::kRestRoom - rest, pieces.block + pieces.at, rest);
  pieces.at = ListingPieces::kRestRoom - rest;
  const std::size_t got = host::file_read(pieces.block + ListingPieces::kRestRoom, 1, ListingPieces::kReadSize, pieces.file);
  pieces.text_ends = got < ListingPieces::kReadSize;
  pieces.held = ListingPieces::kRestRoom + got;
  make_text(pieces, ListingPieces::kRestRoom);
  std::memset(pieces.block + pieces.held, 0, ListingPieces::kSlack);
}

void start_pieces(ListingPieces& pieces, host::HostFile* file) {
  pieces.file = file;
  pieces.held = pieces.at = 0;
  pieces.text_ends = false;
}

}  // namespace search
