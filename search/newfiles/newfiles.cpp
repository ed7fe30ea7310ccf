#include "search/newfiles/newfiles.h"

#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/listing_scan.h"
#include "search/newfiles/newfiles_run.h"
#include "search/texts.h"

namespace search {

namespace {

constexpr int kProgressRow = 3;

// A caller who never searched for new files is proposed the fallback date.
void propose_fallback_date() {
  std::uint8_t* since = host::user + host::kUserNewFilesDate;
  if (since[0] == 0) std::memcpy(since, host::user + host::kUserFallbackDate, 3);
}

bool scanned_for_new_files(const host::FileAreaRecord& area) {
  return area.new_scan_exempt != 1 && area.new_scan_exempt != '1';
}

void show_new_file(SearchFrame& frame, const char* name) {
  host::term_goto(1, kProgressRow);
  const SearchTexts& texts = search_texts();
  host::term_printf(frame.matches == 1 ? texts.newfiles_found_one : texts.newfiles_found_many, name, frame.matches);
  host::term_clear_eol();
  host::term_printf("\x1b[1A");
}

// The area's files dated since the chosen date, in directory order. False when a key ended
// the search.
bool search_area(NewFilesRun& run) {
  std::snprintf(run.pattern, sizeof run.pattern, "%s*.*", run.frame.area_dir);
  for (int i = 0; i < 3; ++i) host::key_poll();  // keys typed ahead must not stop the search
  for (int found = host::findfirst(run.pattern, &run.found, 0); found == 0;
       found = host::findnext(&run.found)) {
    if (host::key_poll() != 0) return false;
    if (!file_is_new(dos_file_date(run.found.date), run.since)) continue;
    if (scan_listing(run.frame, run.found.name) == ScanResult::kListingMissing) return true;
  }
  return true;
}

}  // namespace

int newfiles_main(int, char**) {
  NewFilesRun run{};
  propose_fallback_date();
  start_search(run.frame, "_QMAR_N1");
  run.since = take_date(run);
  const SearchTexts& texts = search_texts();
  host::term_printf(texts.newfiles_heading, run.field.text);
  host::term_printf("%s", texts.newfiles_abort_hint);
  open_area_config(run.frame);
  run.frame.show_match = show_new_file;
  while (next_area(run.frame, scanned_for_new_files) && search_area(run)) {
  }
  end_search(run.frame, texts.newfiles_end_line);
  return 0;
}

}  // namespace search
