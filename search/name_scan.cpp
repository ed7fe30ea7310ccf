#include "search/name_scan.h"

#include <algorithm>

#include "host/terminal.h"
#include "support/listing_line.h"

namespace search {

namespace {

// Taken once: a listing's kept lines fit without being copied as they grow.
constexpr std::size_t kKeptRoom = std::size_t{4} << 20;

const char* kept_line(const NameScan& scan, std::size_t i) { return scan.kept_text.data() + scan.kept_starts[i]; }

void keep_line(NameScan& scan, std::string_view line) {
  scan.kept_starts.push_back(static_cast<std::uint32_t>(scan.kept_text.size()));
  scan.kept_text.insert(scan.kept_text.end(), line.begin(), line.end());
  scan.kept_text.push_back('\0');
}

// The blocks not yet ended end with the lines kept so far.
void close_blocks(NameScan& scan) {
  const auto end = static_cast<std::uint32_t>(scan.kept_starts.size());
  for (std::size_t i = scan.open_from; i < scan.matches.size(); ++i) scan.matches[i].end = end;
  scan.open_from = scan.matches.size();
}

void start_matches(NameScan& scan, const NameRun& run) {
  if (scan.kept_text.capacity() < kKeptRoom) {
    scan.kept_text.reserve(kKeptRoom);
    scan.kept_starts.reserve(kKeptRoom / 32);
    scan.matches.reserve(kRunNames);
  }
  fill_name_table(scan.table, run);
  scan.kept_text.clear();
  scan.kept_starts.clear();
  scan.matches.clear();
  std::fill_n(scan.block_of, run.count, 0u);
  scan.block = 1;  // lines before the first non-continuation line are a block of their own
  scan.open_from = 0;
}

// One pass over the listing in place of one per name. A block is a line and the continuation
// lines below it; a name that began a line of the block is not compared with the rest of the
// block, as the scan for that name copies them without comparing.
// REQUIRES: sixteen bytes can be read from the line's start.
void take_line(NameScan& scan, std::string_view line) {
  const bool continuation = support::continues_entry(line.data(), line.size());
  if (!continuation) {
    close_blocks(scan);
    ++scan.block;
  }
  bool kept = false;
  find_names_beginning(scan.table, line.data(), line.size(), [&](std::size_t name) {
    if (continuation && scan.block_of[name] == scan.block) return;
    scan.block_of[name] = scan.block;
    if (!kept) keep_line(scan, line);
    kept = true;
    scan.matches.push_back({static_cast<std::uint32_t>(scan.kept_starts.size() - 1), 0, static_cast<std::uint16_t>(name)});
  });
  if (!kept && continuation && scan.open_from < scan.matches.size()) keep_line(scan, line);
}

void take_held_lines(NameScan& scan, const ListingLines& listing) {
  for (std::size_t i = 0; i < line_count(listing); ++i) {
    const std::string_view line(line_at(listing, i), line_length(listing, i));
    if (listing.starts[i] + ListingPieces::kSlack <= listing.text.size()) {
      take_line(scan, line);
      continue;
    }
    // The last lines are copied where sixteen bytes can be read.
    char padded[support::kListingLineSize + ListingPieces::kSlack] = {};
    line.copy(padded, line.size());
    take_line(scan, {padded, line.size()});
  }
}

// False, after "Error!", when the listing cannot be opened.
bool take_listing_file(SearchFrame& frame, NameScan& scan, AreaShown area_shown) {
  host::HostFile* listing = host::file_open(frame.area.listing_path, "rb");
  if (!listing) {
    if (area_shown == AreaShown::kUntilHeader) show_area_until_header(frame);
    host::term_printf("Error!");
    return false;
  }
  start_pieces(scan.pieces, listing);
  for (std::string_view line; next_piece(scan.pieces, line);) take_line(scan, line);
  host::file_close(listing);
  return true;
}

// A counting sort: afterwards name_matches[i] is where name i's matches end in by_name.
void group_by_name(NameScan& scan, std::size_t names) {
  std::fill_n(scan.name_matches, names + 1, 0u);
  for (const NameMatch& match : scan.matches) ++scan.name_matches[match.name + 1];
  for (std::size_t name = 1; name <= names; ++name) scan.name_matches[name] += scan.name_matches[name - 1];
  scan.by_name.resize(scan.matches.size());
  for (std::uint32_t i = 0; i < scan.matches.size(); ++i) scan.by_name[scan.name_matches[scan.matches[i].name]++] = i;
}

void write_matches_of(SearchFrame& frame, const NameScan& scan, const char* name, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const NameMatch& match = scan.matches[scan.by_name[i]];
    note_match(frame, name);
    const char* line = kept_line(scan, match.first);
    // Classified now that note_match has made the area the current one.
    if (support::classify_listing_line(line) == support::kLineEntry) support::write_entry(frame.result, line, frame.area_number);
    for (std::size_t next = match.first + 1; next < match.end; ++next) support::write_continuation(frame.result, kept_line(scan, next));
  }
}

}  // namespace

ScanResult scan_names(SearchFrame& frame, const NameRun& run, NameScan& scan, AreaShown area_shown) {
  start_matches(scan, run);
  if (holds_area(frame.listing, frame.area_number)) {
    take_held_lines(scan, frame.listing);
  } else if (!take_listing_file(frame, scan, area_shown)) {
    return ScanResult::kListingMissing;
  }
  close_blocks(scan);
  group_by_name(scan, run.count);
  for (std::size_t name = 0; name < run.count; ++name) {
    if (area_shown == AreaShown::kUntilHeader) show_area_until_header(frame);
    const std::size_t first = scan.table.first_same[name];  // whose matches hold this name's too
    write_matches_of(frame, scan, run.names[name], first == 0 ? 0 : scan.name_matches[first - 1], scan.name_matches[first]);
  }
  return ScanResult::kDone;
}

}  // namespace search
