/*
 * Keeps the marks and the cursor on screen in step with the host's tag list and page.cursor.
 * Column 1 holds an entry's mark and its name follows from column 2; the cursor is that same name
 * drawn in another colour. Entries are indexed from 0 while page.cursor counts from 1, so the page
 * needs at least one entry before a cursor is drawn.
 */
#include "filemenu/page_marks.h"

#include "filemenu/screen_text.h"
#include "filemenu/entry_tag.h"
#include "host/data.h"

namespace filemenu {

namespace {

int screen_row(const PageEntry& entry) { return entry.row + kFirstPageRow; }

void draw_name(const FileMenuConfig& config, const PageEntry& entry, MenuColor color_line) {
  host::term_goto(2, screen_row(entry));
  host::term_set_color(menu_color(config, color_line));
  send_name_slot(entry.name);
}

}  // namespace

void draw_mark(const FileMenuConfig& config, const PageEntry& entry, bool tagged) {
  host::term_goto(1, screen_row(entry));
  host::term_set_color(menu_color(config, tagged ? MenuColor::kTaggedMark : MenuColor::kUntaggedMark));
  host::term_printf(tagged ? "\xfe" : "\xfa");
}

void mark_and_highlight(const MenuRun& run) {
  const BrowserPage& page = run.page;
  // One pass per colour: each entry is first marked untagged, then the tagged ones are
  // overwritten.
  host::term_set_color(menu_color(run.config, MenuColor::kUntaggedMark));
  for (int i = 0; i < page.entry_count; ++i) {
    host::term_goto(1, screen_row(page.entries[i]));
    host::term_printf("\xfa");
  }
  host::term_set_color(menu_color(run.config, MenuColor::kTaggedMark));
  for (int i = 0; i < page.entry_count; ++i) {
    const PageEntry& entry = page.entries[i];
    if (!entry_taggable(entry) || host::tag_list_contains(entry_tag(entry)) != 1) continue;
    host::term_goto(1, screen_row(entry));
    host::term_printf("\xfe");
  }
  draw_name(run.config, page.entries[page.cursor - 1], MenuColor::kCursorName);
}

void move_cursor(MenuRun& run, int step) { set_cursor(run, static_cast<std::int16_t>(run.page.cursor + step)); }

void set_cursor(MenuRun& run, std::int16_t entry) {
  BrowserPage& page = run.page;
  // The old name loses its highlight first, since page.cursor is the record of which one has it.
  draw_name(run.config, page.entries[page.cursor - 1], MenuColor::kFileName);
  page.cursor = entry;
  draw_name(run.config, page.entries[page.cursor - 1], MenuColor::kCursorName);
}

}  // namespace filemenu
