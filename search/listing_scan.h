// The listing scan: every entry of an area listing that begins with one candidate name, with
// its continuation lines, copied into the result listing.
#pragma once

#include "search/search_frame.h"

namespace search {

enum class ScanResult { kDone, kListingMissing };

/// For the frame's area and area number: writes what reading the whole area listing for this
/// name would, the area header before the area's first match. The listing is read once for all
/// the names of one area (until the frame's area number changes). kListingMissing, after
/// "Error!" at the cursor, when the area listing cannot be opened.
ScanResult scan_listing(SearchFrame& frame, const char* name);

}  // namespace search
