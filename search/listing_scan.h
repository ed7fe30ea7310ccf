// The listing scan: every entry of an area listing that begins with one candidate name, with
// its continuation lines, copied into the result listing.
#pragma once

#include "search/search_frame.h"

namespace search {

enum class ScanResult { kDone, kListingMissing };

/// For the frame's area and area number: reads the whole area listing once,
/// writing the area header before the area's first match. kListingMissing, after "Error!" at
/// the cursor, when the area listing cannot be opened.
ScanResult scan_listing(SearchFrame& frame, const char* name);

}  // namespace search
