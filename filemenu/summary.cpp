/*
 * Redraws the summary row from a fresh copy of the host's tagged-file list. The count is the
 * number of list entries, while the kilobytes come from looking the files up on disk, so a file
 * that is not found is counted but adds no bytes. Three fields start at their own columns, and
 * their order matters where they can overlap.
 */
#include "filemenu/summary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "filemenu/screen_text.h"
#include "host/data.h"
#include "host/files.h"
#include "support/file_name.h"

namespace filemenu {

namespace {

using support::kSummaryRow;
constexpr int kTaggedFieldColumn = 63;
constexpr int kKilobyteFieldColumn = 5;
constexpr int kDownloadHintColumn = 34;

// "[ ", the label, "%3d " and "]": at column 63, or further left so that a long label ends
// the field by column 79.
int tagged_field_column(const char* label) {
  int width = 2 + static_cast<int>(std::strlen(label)) + 4 + 1;
  // A 12-character label makes the field 19 wide, so it starts at 79 - 19 + 1 = 61; up to 10
  // characters leave it at 63.
  return std::min(kTaggedFieldColumn, kLastFieldColumn - width + 1);
}

// 64 bits: 259 large files pass what 32 bits hold.
std::uint64_t tagged_bytes(const host::TaggedFile* files, int count) {
  std::uint64_t total = 0;
  host::FileAreaRecord record{};
  int record_area = -1;
  for (int i = 0; i < count; ++i) {
    int area = host::tagged_area(files[i]);
    // Consecutive files of one area share a single record read; -1 matches no 16-bit area number,
    // so the first file always reads.
    if (area != record_area) {
      // Cleared on failure so that the previous area's folder is not searched.
      if (host::file_area_read(area, record) == -1) record = {};
      record_area = area;
    }
    char name[sizeof files[i].name + 1] = {};
    std::memcpy(name, files[i].name, sizeof files[i].name);
    char path[256];
    host::FindData found;
    if (support::file_name_join(path, sizeof path, record.file_dir, name) &&
        host::findfirst(path, &found, 0) == 0) {
      total += found.size;
    }
  }
  return total;
}

}  // namespace

void draw_summary(const FileMenuConfig& config) {
  host::TaggedFile files[host::kMaxTaggedFiles];
  int count = host::tag_list_get(files, host::kMaxTaggedFiles);
  const char* label = menu_label(config, MenuLabel::kTaggedCount);

  host::term_goto(tagged_field_column(label), kSummaryRow);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("[ ");
  host::term_set_color(menu_color(config, MenuColor::kTaggedLabel));
  host::term_printf("%s", label);
  host::term_set_color(menu_color(config, MenuColor::kTaggedCount));
  host::term_printf("%3d ", count);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("]\n");

  host::term_goto(kKilobyteFieldColumn, kSummaryRow);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("[ ");
  host::term_set_color(menu_color(config, MenuColor::kKilobytesLabel));
  host::term_printf("Kilobytes: ");
  host::term_set_color(menu_color(config, MenuColor::kKilobyteTotal));
  host::term_printf("%llu", static_cast<unsigned long long>(tagged_bytes(files, count) / 1024));
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  // The line characters cover what a longer earlier total left behind.
  host::term_printf(" ]\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4");

  // Drawn after the kilobytes: with a seven-digit total their line characters reach column 34.
  host::term_goto(kDownloadHintColumn, kSummaryRow);
  host::term_set_color(menu_color(config, MenuColor::kHotKeyName));
  // The literal is split because D is a hex digit and would join the escape before it.
  host::term_printf(" \xfa" "D\xfa ");
  host::term_set_color(menu_color(config, MenuColor::kHotKeyText));
  host::term_printf("Download ");
}

}  // namespace filemenu
