/*
 * Draws the fixed parts around the file list with direct cursor moves and colour changes.
 * draw_frame clears the screen and draws each rule before the text that lies on it, so the rule
 * stays visible wherever no field covers it. The two header fields share one row: the group field
 * is placed first, measured from the right edge, and the area field gets the room to its left. The
 * area name and the hot-key labels are cut to the room computed for them before they are sent.
 */
#include "filemenu/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "filemenu/screen_text.h"
#include "host/data.h"

namespace filemenu {

namespace {

using support::kHeaderRow;
using support::kHotKeyRow;
using support::kSummaryRow;
using support::kTitleRow;

constexpr int kAreaFieldColumn = 2, kGroupFieldColumn = 66;

// Zero counts as one digit; 1234 takes four calls and gives 4.
int digits(unsigned value) { return value < 10 ? 1 : 1 + digits(value / 10); }

// "[ ", the label, " %03d ", "]": at column 66, or further left so that a long label ends the
// field by column 79.
int group_field_column(const char* label, unsigned group) {
  // Must match what draw_group_field prints, including its padding to three digits. A label of 8
  // characters with group 7 gives 2+8+1+3+1+1 = 16 columns, so the field starts at 79-16+1 = 64
  // instead of 66.
  int width = 2 + static_cast<int>(std::strlen(label)) + 1 + std::max(3, digits(group)) + 1 + 1;
  return std::min(kGroupFieldColumn, kLastFieldColumn - width + 1);
}

// The area field ends before the group field; a name too long for the room is cut.
void draw_area_field(const MenuRun& run, int group_column) {
  const FileMenuConfig& config = run.config;
  const char* label = menu_label(config, MenuLabel::kArea);
  host::term_goto(kAreaFieldColumn, kHeaderRow);
  host::term_printf("[ ");
  host::term_set_color(menu_color(config, MenuColor::kAreaLabel));
  host::term_printf("%s %d", label, run.header_area);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf(", ");
  host::term_set_color(menu_color(config, MenuColor::kAreaName));
  int last_column = group_column - 2;  // one rule character between the fields
  // Counts everything but the name: "[ ", label, blank, number, ", " and " ]". With the group
  // field at 66, a label of 4 and area 12, this is 13 and leaves 64-2+1-13 = 50 columns for the
  // name.
  int fixed = 2 + static_cast<int>(std::strlen(label)) + 1 + digits(run.header_area) + 2 + 2;
  int room = last_column - kAreaFieldColumn + 1 - fixed;
  // The name is a raw copy of a fixed-size field, so strnlen bounds the scan in case no terminator
  // is in it.
  int name_length = static_cast<int>(strnlen(run.header_area_name, sizeof run.header_area_name));
  host::term_printf("%.*s ", std::clamp(name_length, 0, std::max(room, 0)), run.header_area_name);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("]");
}

void draw_group_field(const FileMenuConfig& config, int column, unsigned group) {
  host::term_goto(column, kHeaderRow);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("[ ");
  host::term_set_color(menu_color(config, MenuColor::kGroupLabel));
  host::term_printf("%s %.3u ", menu_label(config, MenuLabel::kGroup), group);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  host::term_printf("]\n");
}

// Label widths whose sum stays within `room`: the longest are cut first.
void fit_labels(const int* lengths, int* widths, int count, int room) {
  // Lowers one common cap until the sum fits, so short labels stay whole. Lengths 10, 4, 4, 6 with
  // room 20 stop at cap 6 and give 6, 4, 4, 6. Cap 0 ends the loop even when the room is negative.
  for (int cap = support::kLabelSize - 1;; --cap) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += widths[i] = std::min(lengths[i], cap);
    if (sum <= room || cap == 0) return;
  }
}

// Key names in colour 8 and the texts after them in colour 9, all within 79 columns.
void draw_hot_keys(const FileMenuConfig& config) {
  struct HotKey {
    const char* name;
    MenuLabel label;
    const char* fixed_text;  // shown instead of the label when not null
    const char* after_label;
  };
  // The first name is written as two literals because the C of "Cursorkeys" would otherwise be
  // read as another hex digit of the escape.
  static constexpr HotKey kHotKeys[] = {{" \xfa" "Cursorkeys\xfa ", MenuLabel::kMove, nullptr, " "},
                                        {"  \xfaSpace\xfa ", MenuLabel::kTag, nullptr, "  "},
                                        {" \xfaX\xfa ", MenuLabel::kGroup, nullptr, " "},
                                        {" \xfaY\xfa ", MenuLabel::kArea, nullptr, " "},
                                        {" \xfa-\xfa ", {}, "Quit", ""}};
  constexpr int kCount = sizeof kHotKeys / sizeof kHotKeys[0];
  const char* texts[kCount];
  int lengths[kCount], widths[kCount], fixed = 0;
  for (int i = 0; i < kCount; ++i) {
    texts[i] = kHotKeys[i].fixed_text ? kHotKeys[i].fixed_text : menu_label(config, kHotKeys[i].label);
    lengths[i] = static_cast<int>(std::strlen(texts[i]));
    fixed += static_cast<int>(std::strlen(kHotKeys[i].name) + std::strlen(kHotKeys[i].after_label));
  }
  // "Quit" is never cut: the labels share what the fixed texts leave.
  fixed += lengths[kCount - 1];
  // Names and trailing blanks take 44 columns and "Quit" 4, so the four labels share 79-48 = 31.
  // The last entry is left out of the count and gets its full width below.
  fit_labels(lengths, widths, kCount - 1, kLastFieldColumn - fixed);
  widths[kCount - 1] = lengths[kCount - 1];

  host::term_goto(1, kHotKeyRow);
  host::term_set_color(menu_color(config, MenuColor::kHotKeyRow));
  host::term_clear_eol();
  for (int i = 0; i < kCount; ++i) {
    host::term_set_color(menu_color(config, MenuColor::kHotKeyName));
    host::term_printf("%s", kHotKeys[i].name);
    host::term_set_color(menu_color(config, MenuColor::kHotKeyText));
    host::term_printf("%.*s%s", widths[i], texts[i], kHotKeys[i].after_label);
  }
}

}  // namespace

void draw_rule(const FileMenuConfig& config, int row) {
  host::term_goto(1, row);
  host::term_set_color(menu_color(config, MenuColor::kFrame));
  char rule[kLastColumn + 1];
  std::memset(rule, '\xc4', kLastColumn);
  rule[kLastColumn] = '\0';
  host::term_printf("%s", rule);
}

void draw_title(const FileMenuConfig& config, const char* title) {
  host::term_goto(1, kTitleRow);
  host::term_set_color(menu_color(config, MenuColor::kTitle));
  host::term_clear_eol();
  // An odd column left over goes to the right of the title. The title has to fit in kLastColumn,
  // as it is not cut here.
  host::term_goto((kLastColumn - static_cast<int>(std::strlen(title))) / 2 + 1, kTitleRow);
  host::term_printf("%s", title);
}

void draw_frame(const MenuRun& run) {
  const FileMenuConfig& config = run.config;
  host::term_set_color(menu_color(config, MenuColor::kScreen));
  host::term_printf("\x1b[2J");
  draw_title(config, kMenuTitle);
  draw_rule(config, kHeaderRow);
  unsigned group = host::user_get16(host::user, host::kUserCurrentGroup);
  // Computed before either field is drawn, because the area field's room depends on it.
  int group_column = group_field_column(menu_label(config, MenuLabel::kGroup), group);
  draw_area_field(run, group_column);
  draw_group_field(config, group_column, group);
  draw_rule(config, kSummaryRow);
  draw_hot_keys(config);
}

}  // namespace filemenu
