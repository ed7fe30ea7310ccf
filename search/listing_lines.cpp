#include "search/listing_lines.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/files.h"
#include "support/result_listing.h"

namespace search {

namespace {
constexpr std::size_t kTextRoom = std::size_t{4} << 20;
constexpr std::size_t kBlockSize = std::size_t{64} << 10;

// A piece as file_gets with a buffer of kListingLineSize leaves it: kept up to a NUL, when the
// block it is in holds one.
void hold_line(ListingLines& listing, const char* piece, std::size_t length, bool nul_in_block) {
  if (nul_in_block) length = strnlen(piece, length);
  listing.starts.push_back(static_cast<std::uint32_t>(listing.text.size()));
  listing.text.insert(listing.text.end(), piece, piece + length);
  listing.text.push_back('\0');
  listing.longest = std::max(listing.longest, length);
}

// Holds the pieces of `bytes` that end within them: after a line feed, or at 249 characters, or
// at the end of the text. Returns how many bytes they took.
std::size_t hold_pieces(ListingLines& listing, const char* bytes, std::size_t size, bool text_ends) {
  constexpr std::size_t kPieceLength = support::kListingLineSize - 1;
  const bool nul_in_block = std::memchr(bytes, '\0', size) != nullptr;
  std::size_t at = 0;
  while (at < size) {
    const std::size_t room = std::min(size - at, kPieceLength);
    std::size_t piece = room;
    if (const void* end = std::memchr(bytes + at, '\n', room)) {
      piece = static_cast<std::size_t>(static_cast<const char*>(end) - (bytes + at)) + 1;
    } else if (room < kPieceLength && !text_ends) {
      break;
    }
    hold_line(listing, bytes + at, piece, nul_in_block);
    at += piece;
  }
  return at;
}

}  // namespace

bool read_listing_lines(ListingLines& listing, const char* path, std::uint16_t area) {
  listing.area = 0;
  listing.text.clear();
  listing.starts.clear();
  listing.group_start.clear();
  listing.longest = 0;
  host::HostFile* file = host::file_open(path, "rt");
  if (!file) return false;
  // Room for a large listing at once, so that it is not copied as it grows; the memory is taken
  // only as far as the lines fill it.
  listing.text.reserve(kTextRoom);
  listing.starts.reserve(kTextRoom / 32);
  // Read in blocks and cut into the lines file_gets would return; a piece begun at a block's
  // end waits for the next block.
  auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  std::size_t held = 0;
  for (bool text_ends = false; !text_ends;) {
    const std::size_t wanted = kBlockSize - held;
    const std::size_t got = host::file_read(block.get() + held, 1, wanted, file);
    text_ends = got < wanted;
    held += got;
    const std::size_t used = hold_pieces(listing, block.get(), held, text_ends);
    std::memmove(block.get(), block.get() + used, held - used);
    held -= used;
  }
  host::file_close(file);
  listing.kinds.assign(listing.starts.size(), -1);
  listing.area = area;
  return true;
}

}  // namespace search
