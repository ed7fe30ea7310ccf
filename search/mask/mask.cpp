#include "search/mask/mask.h"

#include <cstddef>
#include <cstdio>

#include "host/data.h"
#include "host/terminal.h"
#include "search/listing_scan.h"
#include "search/texts.h"
#include "support/mask_match.h"

namespace search {

namespace {

constexpr int kMaskLength = 12;
constexpr int kMaskRow = 20;
constexpr std::size_t kRecordsRead = 512;  // index records read at once

struct MaskRun {
  SearchFrame frame;  // area_source is the file index; header_area is the last header area
  char mask[kMaskLength + 1];
  host::FileIndexRecord record;
  host::FileIndexRecord read[kRecordsRead];  // the records read ahead of `record`
  std::size_t read_count;
  std::size_t read_next;
};

void open_index(MaskRun& run) {
  char path[sizeof host::system_dir + 16];
  std::snprintf(path, sizeof path, "%sFILESIDX.PB", host::system_dir);
  run.frame.area_source = host::file_open(path, "rb");
  if (!run.frame.area_source) host::leave_module();
}

// Records in order, whole ones only: a piece of a record at the index's end is none.
bool next_record(MaskRun& run) {
  if (run.read_next == run.read_count) {
    run.read_count = host::file_read(run.read, sizeof run.read[0], kRecordsRead, run.frame.area_source);
    run.read_next = 0;
    if (run.read_count == 0) return false;
  }
  run.record = run.read[run.read_next++];
  run.record.name[sizeof run.record.name - 1] = '\0';  // a damaged record ends its name here
  return true;
}

// The index record's area, when the caller may use it. The area of the fitting record before
// is still the one read for it: a run of records of one area reads its record once.
bool read_area(MaskRun& run) {
  std::uint16_t area = host::tagged_area(run.record);
  if (area != 0 && area == run.frame.area_number) return true;
  host::FileAreaRecord record;
  if (host::file_area_read(area, record) == -1 || !area_admitted(record)) return false;
  run.frame.area = record;
  run.frame.area_number = area;
  return true;
}

}  // namespace

int mask_main(int, char**) {
  MaskRun run{};
  start_search(run.frame, "_QMAR_F1");
  take_input(run.mask, kMaskLength, kMaskRow);
  host::term_printf("\x1b[0m\x1b[2J\x1b[1;36m%s \x1b[37m...\n\n\x1b[0;36m", run.mask);
  open_index(run);
  while (next_record(run)) {
    if (support::mask_match(run.record.name, run.mask) != 1 || !read_area(run)) continue;
    if (run.frame.area_number != run.frame.header_area) show_area_name(run.frame.area);
    if (scan_listing(run.frame, run.record.name) == ScanResult::kListingMissing) break;
  }
  end_search(run.frame, search_texts().mask_end_line);
  return 0;
}

}  // namespace search
