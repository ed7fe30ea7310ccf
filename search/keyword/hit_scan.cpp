// The scan pass over the listing a window at a time: the pieces of a window, of at most 199
// characters as file_gets reads them with the scan pass's buffer, held and searched for the
// keyword as one text, and only the pieces from a hit back to the entry above it classified.
// What it notes is what reading every piece and searching it notes. A listing that fits in one
// window, no piece of it cut short, stays held for the write pass; a longer one is read again
// by the write pass, which costs less than fresh memory for all of it.
#include <algorithm>

#include "host/terminal.h"
#include "search/keyword/keyword_find.h"
#include "search/keyword/keyword_run.h"

namespace search {

namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} << 10;

// The next pieces until they fill a window; false when none was left.
bool hold_window(ListingLines& window, ListingPieces& pieces) {
  clear_listing_lines(window);
  for (std::string_view piece; window.text.size() < kWindowBytes && next_piece<kScanLineSize - 1>(pieces, piece);) {
    hold_line(window, piece);
  }
  return line_count(window) != 0;
}

// The line of the text's byte `at`, looked for from line `from` on.
std::size_t line_holding(const ListingLines& window, std::size_t from, std::size_t at) {
  auto after = std::upper_bound(window.starts.begin() + static_cast<std::ptrdiff_t>(from), window.starts.end(), at);
  return static_cast<std::size_t>(after - window.starts.begin()) - 1;
}

// The current name as the line `line` leaves it, the lines before `from` already accounted
// for: the entry nearest above it or on it, else the name as it was.
void name_line(KeywordRun& run, const ListingLines& window, std::size_t from, std::size_t line) {
  for (std::size_t i = line + 1; i-- > from;) {
    if (name_scan_line(run, line_at(window, i), line_length(window, i))) return;
  }
}

// The hits of one window; with more of the listing to come, the current name is left as the
// window's last line leaves it. Keys are polled before every hit and once a window. False when a
// key ended the search.
bool collect_window_hits(KeywordRun& run, const ListingLines& window, bool more_to_come) {
  const std::string_view text(window.text.data(), window.text.size());
  std::size_t named_from = 0;  // the lines before it are accounted for in the current name
  for (std::size_t at = 0; at < text.size();) {
    if (host::key_poll() != 0) return false;
    const std::size_t hit = find_keyword(text, at, text.size(), run.keyword);
    if (hit == text.size()) break;
    const std::size_t line = line_holding(window, named_from, hit);
    name_line(run, window, named_from, line);
    named_from = line + 1;
    if (run.current_name[0] != '\0') note_hit(run);
    at = named_from < line_count(window) ? window.starts[named_from] : text.size();
  }
  if (more_to_come && named_from < line_count(window)) name_line(run, window, named_from, line_count(window) - 1);
  return true;
}

}  // namespace

bool collect_hits(KeywordRun& run, ListingPieces& pieces) {
  ListingLines& window = run.frame.listing;
  for (bool first = true; hold_window(window, pieces); first = false) {
    const bool more_to_come = pieces_left(pieces);
    if (!collect_window_hits(run, window, more_to_come)) return false;
    if (!more_to_come) {
      if (first && window.longest < kScanLineSize - 1) hold_area(window, run.frame.area_number);
      break;
    }
  }
  return true;
}

}  // namespace search
