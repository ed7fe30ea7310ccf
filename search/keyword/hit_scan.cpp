// The scan pass over a listing held in memory, read once for both passes: its text is searched
// for the keyword as a whole, and only the lines from a hit back to the entry above it are
// classified. What it notes is what reading every piece and searching it notes.
#include <algorithm>

#include "host/terminal.h"
#include "search/keyword/keyword_find.h"
#include "search/keyword/keyword_run.h"

namespace search {

namespace {

// Keys are polled before every hit and at least this often in a long run without one.
constexpr std::size_t kPolledSpan = std::size_t{1} << 20;

// The line of the text's byte `at`, looked for from line `from` on.
std::size_t line_holding(const ListingLines& listing, std::size_t from, std::size_t at) {
  auto after = std::upper_bound(listing.starts.begin() + static_cast<std::ptrdiff_t>(from), listing.starts.end(), at);
  return static_cast<std::size_t>(after - listing.starts.begin()) - 1;
}

// The current name as the line `line` leaves it, the lines before `from` already accounted
// for: the entry nearest above it or on it, else the name as it was.
void name_line(KeywordRun& run, std::size_t from, std::size_t line) {
  const ListingLines& listing = run.frame.listing;
  for (std::size_t i = line + 1; i-- > from;) {
    if (name_scan_line(run, line_at(listing, i), line_length(listing, i))) return;
  }
}

}  // namespace

bool collect_hits(KeywordRun& run) {
  const ListingLines& listing = run.frame.listing;
  if (listing.longest >= static_cast<std::size_t>(kScanLineSize)) return scan_listing_pieces(run);
  const std::string_view text(listing.text.data(), listing.text.size());
  std::size_t named_from = 0;  // the lines before it are accounted for in the current name
  for (std::size_t at = 0; at < text.size();) {
    if (host::key_poll() != 0) return false;
    const std::size_t span_end = std::min(text.size(), at + kPolledSpan);
    const std::size_t hit = find_keyword(text, at, span_end, run.keyword);
    if (hit == span_end) {
      at = span_end;
      continue;
    }
    const std::size_t line = line_holding(listing, named_from, hit);
    name_line(run, named_from, line);
    named_from = line + 1;
    if (run.current_name[0] != '\0') note_hit(run);
    at = named_from < line_count(listing) ? listing.starts[named_from] : text.size();
  }
  return true;
}

}  // namespace search
