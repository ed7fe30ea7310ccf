#include "search/mask/mask.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/name_scan.h"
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

bool in_frame_area(const MaskRun& run, std::uint16_t area) { return area != 0 && area == run.frame.area_number; }

// Whether the caller may use the area; the frame's stays until the names gathered for it are
// scanned.
bool area_usable(std::uint16_t area, host::FileAreaRecord& record) {
  return host::file_area_read(area, record) != -1 && area_admitted(record);
}

// The fitting names gathered area by area, each area's listing read once for all of them.
void scan_index(MaskRun& run, NameRun& names, NameScan& scan) {
  while (next_record(run)) {
    if (support::mask_match(run.record.name, run.mask) != 1) continue;
    const std::uint16_t area = host::tagged_area(run.record);
    const bool same_area = in_frame_area(run, area);
    host::FileAreaRecord record;
    if (!same_area && !area_usable(area, record)) continue;
    if ((!same_area || names.count == kRunNames) &&
        scan_gathered(run.frame, names, scan, AreaShown::kUntilHeader) == ScanResult::kListingMissing) {
      return;
    }
    if (!same_area) {
      run.frame.area = record;
      run.frame.area_number = area;
    }
    std::memcpy(names.names[names.count++], run.record.name, sizeof run.record.name);
  }
  scan_gathered(run.frame, names, scan, AreaShown::kUntilHeader);
}

}  // namespace

int mask_main(int, char**) {
  MaskRun run{};
  // Default-initialized: only the names gathered and the parts of the scan a run uses are touched.
  NameRun names;
  NameScan scan;
  start_search(run.frame, "_QMAR_F1");
  take_input(run.mask, kMaskLength, kMaskRow);
  host::term_printf("\x1b[0m\x1b[2J\x1b[1;36m%s \x1b[37m...\n\n\x1b[0;36m", run.mask);
  open_index(run);
  scan_index(run, names, scan);
  end_search(run.frame, search_texts().mask_end_line);
  return 0;
}

}  // namespace search
