/*
 * Shows a list page by page on the caller's terminal and runs the key loop that picks one item.
 * choose() fills one ChooserRun with the list, colors, key state, cursor and typed digits, and the
 * helpers work on that shared state. The colors are loaded and the frame drawn once before the
 * loop; each turn then redraws the page and hot key row, reads one key and changes the cursor or
 * the digits.
 */
#include "outside/chooser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/data.h"
#include "outside/texts.h"
#include "support/key_input.h"
#include "support/menu_config.h"
#include "support/menu_screen.h"
#include "support/multitasker.h"

namespace outside {

namespace {

using support::kFirstPageRow;
using support::kPageRows;
// Column 80 stays empty: a terminal may wrap as soon as it is written.
constexpr int kWidth = support::kScreenColumns - 1;

struct ChooserRun {
  const ChoiceList* list;
  support::FileMenuConfig config;
  support::MenuKeys keys;
  int cursor;
  // Holds five digits and the terminator, enough for 65535, the largest item number.
  char typed[6];  // a number being typed
};

using support::MenuColor;

std::uint8_t color(const ChooserRun& run, MenuColor line) { return support::menu_color(run.config, line); }

// Starts from the defaults, so that the colors are set even when no configuration file opens.
void load_colors(ChooserRun& run) {
  run.config = support::default_file_menu_config();
  char path[160];
  if (host::HostFile* ini = support::open_file_menu_config(path)) {
    support::read_file_menu_config(ini, run.config);
    host::file_close(ini);
  }
}

void draw_frame(const ChooserRun& run) {
  char rule[kWidth + 1];
  std::memset(rule, '\xc4', kWidth);
  rule[kWidth] = '\0';
  host::term_set_color(color(run, MenuColor::kScreen));
  host::term_printf("\x1b[2J");
  host::term_goto(1, support::kTitleRow);
  host::term_set_color(color(run, MenuColor::kTitle));
  // Centers the title: 19 letters in 79 columns give a pad of 30, and the title field takes the
  // other 49. Its blanks carry the title color to the end of the row.
  int pad = (kWidth - static_cast<int>(std::strlen(run.list->title))) / 2;
  host::term_printf("%*s%-*.*s", pad, "", kWidth - pad, kWidth - pad, run.list->title);
  host::term_set_color(color(run, MenuColor::kFrame));
  host::term_goto(1, support::kHeaderRow);
  host::term_printf("%s", rule);
  host::term_goto(1, support::kSummaryRow);
  host::term_printf("%s", rule);
}

void draw_hot_keys(const ChooserRun& run) {
  host::term_goto(1, support::kHotKeyRow);
  host::term_set_color(color(run, MenuColor::kHotKeyRow));
  host::term_clear_eol();
  for (const ChooserKey& key : outside_texts().chooser_keys) {
    host::term_set_color(color(run, MenuColor::kHotKeyName));
    host::term_printf("\xfa%s\xfa", key.name);
    host::term_set_color(color(run, MenuColor::kHotKeyText));
    host::term_printf(" %s", key.text);
  }
  host::term_set_color(color(run, MenuColor::kKilobyteTotal));
  host::term_printf("%-5s", run.typed);
}

void draw_page(const ChooserRun& run) {
  // Integer division rounds down to the page's first item: with pages of 10, cursor 23 gives 20.
  int first = run.cursor / kPageRows * kPageRows;
  for (int row = 0; row < kPageRows; ++row) {
    host::term_goto(1, kFirstPageRow + row);
    host::term_set_color(color(run, MenuColor::kScreen));
    host::term_clear_eol();
    int i = first + row;
    // The row is already cleared, so a short last page shows nothing left over from a fuller one.
    if (i >= run.list->count) continue;
    const Choice& item = run.list->items[i];
    host::term_set_color(color(run, i == run.cursor ? MenuColor::kTaggedMark : MenuColor::kUntaggedMark));
    host::term_printf(i == run.cursor ? "\xfe" : "\xfa");
    host::term_set_color(color(run, MenuColor::kAreaLabel));
    host::term_printf(" %5u  ", item.number);
    host::term_set_color(color(run, i == run.cursor ? MenuColor::kCursorName : MenuColor::kAreaName));
    // The mark takes 1 column, the number field 8 and the name at most 70: together 79, which
    // keeps column 80 empty.
    host::term_printf("%-.70s", item.name);
  }
  draw_hot_keys(run);
}

// Takes a long so that a typed 99999 is compared whole; cut to 16 bits it would match item 34463.
int index_of(const ChoiceList& list, long number) {
  for (int i = 0; i < list.count; ++i) {
    if (list.items[i].number == number) return i;
  }
  return -1;
}

// Moves the cursor for a key; false when the key is none of the moving keys.
bool move_cursor(ChooserRun& run, int key) {
  // At least 0, since choose() returns before the loop when the list is empty.
  int last = run.list->count - 1;
  switch (key) {
    case support::kKeyUp: run.cursor = run.cursor > 0 ? run.cursor - 1 : 0; return true;
    case support::kKeyDown: run.cursor = run.cursor < last ? run.cursor + 1 : last; return true;
    case support::kKeyLeft: run.cursor = run.cursor >= kPageRows ? run.cursor - kPageRows : 0; return true;
    // A page step past the end stops on the last item: with pages of 10 and 25 items, cursor 18
    // goes to 24, not 28.
    case support::kKeyRight: run.cursor = run.cursor + kPageRows <= last ? run.cursor + kPageRows : last; return true;
    case support::kKeyHome: run.cursor = 0; return true;
    case support::kKeyEnd: run.cursor = last; return true;
    default: return false;
  }
}

}  // namespace

std::uint16_t choose(const ChoiceList& list, std::uint16_t current) {
  if (list.count == 0) return 0;
  // The empty braces zero the struct, so the typed number starts as an empty string.
  ChooserRun run{};
  run.list = &list;
  load_colors(run);
  support::detect_multitasker(run.keys);
  // Starts on the first item when the current number is not in the list.
  run.cursor = index_of(list, current) < 0 ? 0 : index_of(list, current);
  draw_frame(run);
  for (;;) {
    draw_page(run);
    int key = support::menu_read_key(run.keys);
    std::size_t typed = std::strlen(run.typed);
    if (move_cursor(run, key)) {
      // Moving drops the typed digits, so the next digit begins a new number.
      run.typed[0] = '\0';
    } else if (key >= '0' && key <= '9' && typed + 1 < sizeof run.typed) {
      // With four digits typed, the fifth goes to index 4 and the terminator to index 5; a sixth
      // fails the size test and is ignored.
      run.typed[typed] = static_cast<char>(key);
      run.typed[typed + 1] = '\0';
      int found = index_of(list, std::atol(run.typed));
      // The cursor follows each prefix that is an item's number: typing 12 goes to item 1, then to
      // 12. A prefix without an item leaves it in place.
      if (found >= 0) run.cursor = found;
    } else if (key == support::kKeyBackspace && typed > 0) {
      // Only the digits change here; the cursor stays on the item found last.
      run.typed[typed - 1] = '\0';
    } else if (key == '\r' || key == '\n') {
      // Enter takes the item under the cursor, whatever digits are typed.
      return list.items[run.cursor].number;
    } else if (key == support::kKeyEscape || key == 'q' || key == 'Q') {
      return 0;
    }
  }
}

}  // namespace outside
