// "__QMAR_L": every entry of one area's listing with its continuation lines, as the searches
// write theirs.
#include "host/data.h"
#include "outside/outside.h"
#include "outside/texts.h"
#include "support/listing_line.h"
#include "support/result_listing.h"

namespace outside {

namespace {

// An area whose listing cannot be opened adds nothing to the result. The area header waits for the
// first entry line, so a listing without entries leaves no header behind.
void copy_area(host::HostFile* result, const host::FileAreaRecord& area, std::uint16_t number) {
  host::HostFile* listing = host::file_open(area.listing_path, "rt");
  if (!listing) return;
  char line[support::kListingLineSize];
  bool header = false, in_entry = false;
  while (host::file_gets(line, sizeof line, listing)) {
    std::int16_t kind = support::classify_listing_line(line);
    if (kind == support::kLineEntry) {
      if (!header) support::write_area_header(result, area.name);
      header = true;
      support::write_entry(result, line, number);
      in_entry = true;
    } else if (kind == support::kLineContinuation && in_entry) {
      support::write_continuation(result, line);
    } else {
      // A line of another kind closes the entry, and continuation lines after it are dropped until
      // the next entry line.
      in_entry = false;
    }
  }
  host::file_close(listing);
}

}  // namespace

int area_listing_main(int, char**) {
  std::uint16_t number = host::user_get16(host::user, host::kUserCurrentArea);
  host::HostFile* result = support::open_result_listing(host::node_number);
  if (!result) return 0;
  host::FileAreaRecord area;
  // The record must be read first, as the access check works on its fields. When either fails, the
  // result still gets its end line.
  if (host::file_area_read(number, area) != -1 && host::user_has_access(area.access) == 1) {
    copy_area(result, area, number);
  }
  support::write_end_line(result, outside_texts().area_listing_end_line);
  host::file_close(result);
  return 0;
}

}  // namespace outside
