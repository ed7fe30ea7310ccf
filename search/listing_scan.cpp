#include "search/listing_scan.h"

#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "support/listing_line.h"

namespace search {

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name test ignores case (A to Z): DOS names are upper case, listings and disks often not.
bool begins_with_name(const char* line, const char* name) {
  for (; *name; ++line, ++name) {
    if (upper_ascii(*line) != upper_ascii(*name)) return false;
  }
  return true;
}

bool read_line(SearchFrame& frame, host::HostFile* listing) {
  return host::file_gets(frame.line, sizeof frame.line, listing) != nullptr;
}

void note_match(SearchFrame& frame, const char* name) {
  if (frame.header_area != frame.area_number) {
    write_area_header(frame.result, frame.area.name);
    frame.header_area = frame.area_number;
  }
  // The line classifier reads the area record through the caller's current area.
  host::user_set16(host::user, host::kUserCurrentArea, frame.area_number);
  ++frame.matches;
  if (frame.show_match) frame.show_match(frame, name);
}

// The matched line, then its continuation lines. Returns whether a line of
// another kind ended the block; it is then in frame.line, to be compared with the name again.
bool copy_block(SearchFrame& frame, host::HostFile* listing) {
  if (support::classify_listing_line(frame.line) == support::kLineEntry) {
    write_entry(frame.result, frame.line, frame.area_number);
  }
  while (read_line(frame, listing)) {
    if (support::classify_listing_line(frame.line) != support::kLineContinuation) return true;
    write_continuation(frame.result, frame.line);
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
  bool have_line = read_line(frame, listing);
  while (have_line) {
    if (!begins_with_name(frame.line, name)) {
      have_line = read_line(frame, listing);
      continue;
    }
    note_match(frame, name);
    have_line = copy_block(frame, listing);
  }
  host::file_close(listing);
  return ScanResult::kDone;
}

}  // namespace search
