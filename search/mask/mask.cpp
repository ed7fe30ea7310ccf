#include "search/mask/mask.h"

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

struct MaskRun {
  SearchFrame frame;  // area_source is the file index; header_area is the last header area
  char mask[kMaskLength + 1];
  host::FileIndexRecord record;
};

void open_index(MaskRun& run) {
  char path[sizeof host::system_dir + 16];
  std::snprintf(path, sizeof path, "%sFILESIDX.PB", host::system_dir);
  run.frame.area_source = host::file_open(path, "rb");
  if (!run.frame.area_source) host::leave_module();
}

bool next_record(MaskRun& run) {
  if (host::file_read(&run.record, sizeof run.record, 1, run.frame.area_source) != 1) return false;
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
