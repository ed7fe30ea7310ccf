// The keyword search's two passes over one area: collect the names of the entries that hold
// the keyword, then copy those entries. The area listing is read once for both when its lines
// are no longer than a scan-pass piece; the names stay in memory and only the last area's go to
// the node's file of hit names.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/keyword/keyword_run.h"
#include "search/listing_scan.h"
#include "search/texts.h"
#include "support/listing_line.h"

namespace search {

namespace {

// Eight characters upper-cased (A to Z for a to z) at once: a byte is a lower-case letter when
// its low seven bits lie in 'a'..'z' and its high bit is clear.
void upper_case_word(char* to, const char* text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, text, 8);
  std::uint64_t low7 = word & ~kHighs;
  std::uint64_t from_a = low7 + kOnes * (0x80 - 'a');
  std::uint64_t past_z = low7 + kOnes * (0x80 - 'z' - 1);
  std::uint64_t lower = from_a & ~past_z & ~word & kHighs;
  word -= lower >> 2;
  std::memcpy(to, &word, 8);
}

// The text upper-cased into `to` (which may be the text itself), eight characters at a time;
// the last word may overlap the one before, as upper-casing twice changes nothing.
void upper_case(char* to, const char* text, std::size_t length) {
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) upper_case_word(to + i, text + i);
  if (i < length && length >= 8) {
    upper_case_word(to + length - 8, text + length - 8);
  } else {
    for (; i < length; ++i) {
      auto c = static_cast<std::uint8_t>(text[i]);
      to[i] = static_cast<char>(static_cast<std::uint8_t>(c - 'a') < 26 ? c - 0x20 : c);
    }
  }
  to[length] = '\0';
}

// An entry line's text before its first space or its line end, cut to 15 characters.
void take_entry_name(KeywordRun& run) {
  std::size_t length = std::strcspn(run.scan_line, " \n");
  if (length > kEntryNameLength) length = kEntryNameLength;
  std::memcpy(run.current_name, run.scan_line, length);
  run.current_name[length] = '\0';
}

void note_hit(KeywordRun& run) {
  run.hit_names.append(run.current_name).append("\n");
  ++run.hits;
  host::term_goto(1, 4);
  const SearchTexts& texts = search_texts();
  host::term_printf(run.hits == 1 ? texts.keyword_found_one : texts.keyword_found_many, run.current_name, run.hits);
  host::term_clear_eol();
  host::term_printf("\x1b[1A");
}

// One piece of the listing, `length` characters; false when a key ended the search.
bool scan_piece(KeywordRun& run, const char* piece, std::size_t length) {
  if (host::key_poll() != 0) return false;
  upper_case(run.scan_line, piece, length);
  if (support::classify_listing_line(run.scan_line) == support::kLineEntry) take_entry_name(run);
  if (std::strstr(run.scan_line, run.keyword) && run.current_name[0] != '\0') note_hit(run);
  return true;
}

// The listing's lines are the scan pass's pieces: every one is shorter than a piece.
bool scan_held_lines(KeywordRun& run) {
  const ListingLines& listing = run.frame.listing;
  for (std::size_t i = 0; i < line_count(listing); ++i) {
    if (!scan_piece(run, line_at(listing, i), line_length(listing, i))) return false;
  }
  return true;
}

// A listing with longer lines is read again in the scan pass's own pieces.
bool scan_file_pieces(KeywordRun& run) {
  host::HostFile* listing = host::file_open(run.frame.area.listing_path, "rt");
  if (!listing) return true;
  bool finished = true;
  while (finished && host::file_gets(run.scan_line, sizeof run.scan_line, listing)) {
    finished = scan_piece(run, run.scan_line, std::strlen(run.scan_line));
  }
  host::file_close(listing);
  return finished;
}

void remove_line_end(char* text) { text[std::strcspn(text, "\n")] = '\0'; }

}  // namespace

void name_hits_file(KeywordRun& run) {
  std::snprintf(run.hits_path, sizeof run.hits_path, "C:\\FOUND.%d", host::node_number);
}

ScanPass scan_pass(KeywordRun& run) {
  host::user_set16(host::user, host::kUserCurrentArea, run.frame.area_number);
  if (!read_listing_lines(run.frame.listing, run.frame.area.listing_path, run.frame.area_number)) {
    host::log_write(0, "%s not found.", run.frame.area.listing_path);
    return ScanPass::kPassedOver;
  }
  run.scanned = true;
  run.hit_names.clear();
  run.current_name[0] = '\0';
  bool held = run.frame.listing.longest < static_cast<std::size_t>(kScanLineSize);
  bool finished = held ? scan_held_lines(run) : scan_file_pieces(run);
  return finished ? ScanPass::kCollected : ScanPass::kStopped;
}

void write_pass(KeywordRun& run) {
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
    if (scan_listing(run.frame, run.name_line) == ScanResult::kListingMissing) break;
  }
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
