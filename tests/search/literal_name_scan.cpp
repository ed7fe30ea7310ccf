// The scan of a run of names as the design reads it: the listing scan for each name in turn. The reference the one-pass scan is compared with.
#include "search/name_scan.h"

namespace search {

ScanResult scan_names(SearchFrame& frame, const NameRun& run, NameScan&, AreaShown area_shown) {
  for (std::size_t name = 0; name < run.count; ++name) {
    if (area_shown == AreaShown::kUntilHeader) show_area_until_header(frame);
    if (scan_listing(frame, run.names[name]) == ScanResult::kListingMissing) return ScanResult::kListingMissing;
  }
  return ScanResult::kDone;
}

}  // namespace search
