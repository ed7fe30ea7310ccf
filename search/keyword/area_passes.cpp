// The keyword search's two passes over one area: collect the names of the entries that hold
// the keyword, then copy those entries. The names stay in memory and only the last area's go to
// the node's file of hit names.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/keyword/keyword_run.h"
#include "search/name_scan.h"
#include "search/texts.h"
#include "support/ascii_case.h"
#include "support/listing_line.h"

namespace search {

namespace {

constexpr int kHitRow = 4;  // the progress line under the area name

// An entry line's text before its first space or its line end, cut to 15 characters.
void take_entry_name(KeywordRun& run) {
  std::size_t length = std::strcspn(run.scan_line, " \n");
  if (length > kEntryNameLength) length = kEntryNameLength;
  std::memcpy(run.current_name, run.scan_line, length);
  run.current_name[length] = '\0';
}

void remove_line_end(char* text) { text[std::strcspn(text, "\n")] = '\0'; }

}  // namespace

void note_hit(KeywordRun& run) {
  run.hit_names.append(run.current_name).append("\n");
  ++run.hits;
  host::term_goto(1, kHitRow);
  const SearchTexts& texts = search_texts();
  host::term_printf(run.hits == 1 ? texts.keyword_found_one : texts.keyword_found_many, run.current_name, run.hits);
  host::term_clear_eol();
  host::term_printf("\x1b[1A");
}

bool name_scan_line(KeywordRun& run, const char* line, std::size_t length) {
  support::ascii_upper_copy(run.scan_line, line, length);
  if (support::classify_listing_line(run.scan_line) != support::kLineEntry) return false;
  take_entry_name(run);
  return true;
}

void name_hits_file(KeywordRun& run) {
  std::snprintf(run.hits_path, sizeof run.hits_path, "C:\\FOUND.%d", host::node_number);
}

ScanPass scan_pass(KeywordRun& run) {
  host::user_set16(host::user, host::kUserCurrentArea, run.frame.area_number);
  host::HostFile* listing = host::file_open(run.frame.area.listing_path, "rb");  // made text as it is cut
  if (!listing) {
    host::log_write(0, "%s not found.", run.frame.area.listing_path);
    return ScanPass::kPassedOver;
  }
  run.scanned = true;
  run.hit_names.clear();
  run.current_name[0] = '\0';
  ListingPieces pieces;
  start_pieces(pieces, listing);
  const bool finished = collect_hits(run, pieces);
  host::file_close(listing);
  return finished ? ScanPass::kCollected : ScanPass::kStopped;
}

void write_pass(KeywordRun& run) {
  NameRun& names = *run.names;  // empty: each pass ends by scanning what it gathered
  run.last_name[0] = '\0';
  for (std::size_t at = 0; at < run.hit_names.size();) {
    std::size_t end = run.hit_names.find('\n', at);
    std::size_t length = std::min(end - at, sizeof run.name_line - 1);
    run.hit_names.copy(run.name_line, length, at);
    run.name_line[length] = '\0';
    at = end + 1;
    remove_line_end(run.name_line);
    if (run.name_line[0] == '\0' || std::strcmp(run.name_line, run.last_name) == 0) continue;
    std::strcpy(run.last_name, run.name_line);
    if (names.count == kRunNames && scan_gathered(run.frame, names, *run.scan, AreaShown::kNever) == ScanResult::kListingMissing) {
      return;
    }
    const std::size_t name_length = strnlen(run.name_line, kLongestName);
    std::memcpy(names.names[names.count], run.name_line, name_length);
    names.names[names.count++][name_length] = '\0';
  }
  scan_gathered(run.frame, names, *run.scan, AreaShown::kNever);
}

void keep_hit_names(KeywordRun& run) {
  if (!run.scanned) return;
  host::HostFile* hits_file = host::file_open(run.hits_path, "wt");
  if (!hits_file) {
    host::log_write(0, "%s cannot be created.", run.hits_path);
    return;
  }
  if (!run.hit_names.empty() && host::file_puts(run.hit_names.c_str(), hits_file) == -1) host::host_flag_call(1);
  host::file_close(hits_file);
}

}  // namespace search
