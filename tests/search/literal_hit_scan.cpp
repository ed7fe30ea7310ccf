// The keyword search's scan pass as the design reads it: every piece of the listing read with
// file_gets in text mode, classified and searched, the keys polled before each. The reference
// the product's scan pass is compared with.
#include <cstring>

#include "host/files.h"
#include "host/terminal.h"
#include "search/keyword/keyword_run.h"

namespace search {

bool collect_hits(KeywordRun& run, ListingPieces&) {
  host::HostFile* listing = host::file_open(run.frame.area.listing_path, "rt");
  if (!listing) return true;
  bool finished = true;
  char piece[kScanLineSize];
  while (host::file_gets(piece, sizeof piece, listing)) {
    if (host::key_poll() != 0) {
      finished = false;
      break;
    }
    name_scan_line(run, piece, std::strlen(piece));
    if (std::strstr(run.scan_line, run.keyword) && run.current_name[0] != '\0') note_hit(run);
  }
  host::file_close(listing);
  return finished;
}

}  // namespace search
