// The listing scan as the design reads it: the area listing opened and read from its first line
// to its end once for every candidate name. It is the reference the product's scan is compared
// with (quilmar-literal is the program built with it).
#include "host/data.h"
#include "host/terminal.h"
#include "search/listing_scan.h"
#include "support/listing_line.h"

namespace search {

namespace {

using Line = char[support::kListingLineSize];

bool read_line(Line& line, host::HostFile* listing) {
  return host::file_gets(line, sizeof line, listing) != nullptr;
}

// The matched line, then its continuation lines. Returns whether a line of
// another kind ended the block; it is then in `line`, to be compared with the name again.
bool copy_block(SearchFrame& frame, Line& line, host::HostFile* listing) {
  if (support::classify_listing_line(line) == support::kLineEntry) support::write_entry(frame.result, line, frame.area_number);
  while (read_line(line, listing)) {
    if (support::classify_listing_line(line) != support::kLineContinuation) return true;
    support::write_continuation(frame.result, line);
  }
  return false;
}

}  // namespace

ScanResult scan_listing(SearchFrame& frame, const char* name) {
  host::HostFile* listing = host::file_open(frame.area.listing_path, "rt");
  if (!listing) {
    host::term_printf("Error!");
    return ScanResult::kListingMissing;
  }
  Line line;
  bool have_line = read_line(line, listing);
  while (have_line) {
    if (!begins_with_name(line, name)) {
      have_line = read_line(line, listing);
      continue;
    }
    note_match(frame, name);
    have_line = copy_block(frame, line, listing);
  }
  host::file_close(listing);
  return ScanResult::kDone;
}

}  // namespace search
