// The keyword search's two passes over one area: collect the names of the entries that hold
// the keyword, then copy those entries.
#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/keyword/keyword_run.h"
#include "search/listing_scan.h"
#include "support/listing_line.h"

namespace search {

namespace {

void upper_case(char* text) {
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

// An entry line's text before its first space or its line end, cut to 15 characters.
void take_entry_name(KeywordRun& run) {
  std::size_t length = std::strcspn(run.scan_line, " \n");
  if (length > kEntryNameLength) length = kEntryNameLength;
  std::memcpy(run.current_name, run.scan_line, length);
  run.current_name[length] = '\0';
}

void note_hit(KeywordRun& run) {
  if (host::file_printf(run.hits_file, "%s\n", run.current_name) == -1) host::host_flag_call(1);
  ++run.hits;
  host::term_goto(1, 4);
  host::term_printf("\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m Dateien gefunden", run.current_name, run.hits);
  host::term_clear_eol();
  host::term_printf("\x1b[1A");
}

// Reads the open listing line by line; false when a key ended the search.
bool scan_lines(KeywordRun& run, host::HostFile* listing) {
  while (host::file_gets(run.scan_line, sizeof run.scan_line, listing)) {
    if (host::key_poll() != 0) return false;
    upper_case(run.scan_line);
    if (support::classify_listing_line(run.scan_line) == support::kLineEntry) take_entry_name(run);
    if (std::strstr(run.scan_line, run.keyword) && run.current_name[0] != '\0') note_hit(run);
  }
  return true;
}

void remove_line_end(char* text) { text[std::strcspn(text, "\n")] = '\0'; }

}  // namespace

void name_hits_file(KeywordRun& run) {
  std::snprintf(run.hits_path, sizeof run.hits_path, "C:\\FOUND.%d", host::node_number);
}

ScanPass scan_pass(KeywordRun& run) {
  host::user_set16(host::user, host::kUserCurrentArea, run.frame.area_number);
  host::HostFile* listing = host::file_open(run.frame.area.listing_path, "rt");
  if (!listing) {
    host::log_write(0, "%s not found.", run.frame.area.listing_path);
    return ScanPass::kPassedOver;
  }
  run.hits_file = host::file_open(run.hits_path, "wt");
  if (!run.hits_file) {
    // Without a place for the names the area cannot be searched; the sysop learns why.
    host::log_write(0, "%s cannot be created.", run.hits_path);
    host::file_close(listing);
    return ScanPass::kPassedOver;
  }
  run.current_name[0] = '\0';
  bool finished = scan_lines(run, listing);
  host::file_close(listing);
  host::file_close(run.hits_file);
  return finished ? ScanPass::kCollected : ScanPass::kStopped;
}

void write_pass(KeywordRun& run) {
  run.hits_file = host::file_open(run.hits_path, "rt");
  if (!run.hits_file) {
    host::log_write(0, "%s cannot be read.", run.hits_path);
    return;
  }
  run.last_name[0] = '\0';
  while (host::file_gets(run.name_line, sizeof run.name_line, run.hits_file)) {
    remove_line_end(run.name_line);
    if (run.name_line[0] == '\0' || std::strcmp(run.name_line, run.last_name) == 0) continue;
    std::strcpy(run.last_name, run.name_line);
    if (scan_listing(run.frame, run.name_line) == ScanResult::kListingMissing) break;
  }
  host::file_close(run.hits_file);
}

}  // namespace search
