// The listing scan for a run of names at once: the area listing gone through once, each line
// tested against every name of the run, and what scan_listing would write for each name in
// turn written after.
#pragma once

#include <cstdint>
#include <vector>

#include "search/listing_pieces.h"
#include "search/listing_scan.h"
#include "search/name_run.h"
#include "search/name_table.h"

namespace search {

/// A line that begins with a name, outside a block that name began: where its block lies in
/// the kept lines.
struct NameMatch {
  std::uint32_t first;  ///< the matched line
  std::uint32_t end;    ///< past its last continuation line
  std::uint16_t name;
};

/// What one run's scan works with, kept from run to run so that its memory is taken once. The
/// kept lines are only those of blocks: at most the listing.
struct NameScan {
  NameTable table;
  ListingPieces pieces;
  std::vector<char> kept_text;              ///< the kept lines, each NUL-terminated
  std::vector<std::uint32_t> kept_starts;   ///< where each kept line begins in kept_text
  std::vector<NameMatch> matches;           ///< in listing order
  std::vector<std::uint32_t> by_name;       ///< the matches by name, each name's in listing order
  std::uint32_t name_matches[kRunNames + 1];  ///< where each name's matches end in by_name
  std::uint32_t block_of[kRunNames];        ///< the last block a name began a line of
  std::uint32_t block;                      ///< the block the line read last is in
  std::size_t open_from;                    ///< the first match whose block has not ended
};

/// Whether the area's name is shown before each name while the area has no header in the
/// result listing, as the mask search does.
enum class AreaShown { kUntilHeader, kNever };

/// For each name of the run in order, in the frame's area: writes what scan_listing writes for
/// it. The area listing the frame holds is gone through, or else the area's listing is read.
/// kListingMissing, after "Error!", when it cannot be opened.
ScanResult scan_names(SearchFrame& frame, const NameRun& run, NameScan& scan, AreaShown area_shown);

/// Scans the names the run holds, if any, and empties it.
inline ScanResult scan_gathered(SearchFrame& frame, NameRun& run, NameScan& scan, AreaShown area_shown) {
  const ScanResult result = run.count == 0 ? ScanResult::kDone : scan_names(frame, run, scan, area_shown);
  run.count = 0;
  return result;
}

}  // namespace search
