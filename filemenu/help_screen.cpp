/*
 * Draws full-screen text pages in the look of the browser, using the title and rule drawing of the
 * frame. draw_text_screen clears everything and leaves the rows between the rules blank for its
 * caller; show_help fills them with two columns and then waits for a key.
 */
#include "filemenu/help_screen.h"

#include <cstring>

#include "filemenu/browser_texts.h"
#include "filemenu/frame.h"
#include "filemenu/screen_text.h"
#include "host/terminal.h"
#include "support/menu_screen.h"

namespace filemenu {

namespace {

// The key names have 22 columns, 4 to 25; a longer one would be overwritten by its meaning, which
// is sent afterwards.
constexpr int kFirstHelpRow = 4, kKeyColumn = 4, kMeaningColumn = 26;

void send_at(int column, int row, const char* text) {
  host::term_goto(column, row);
  send_clipped(column, text, std::strlen(text), kLastFieldColumn);
}

}  // namespace

void draw_text_screen(const MenuRun& run, const char* title, const char* prompt) {
  const FileMenuConfig& config = run.config;
  host::term_set_color(menu_color(config, MenuColor::kScreen));
  host::term_printf("\x1b[2J");
  draw_title(config, title);
  draw_rule(config, support::kHeaderRow);
  draw_rule(config, support::kSummaryRow);
  host::term_goto(1, support::kHotKeyRow);
  host::term_set_color(menu_color(config, MenuColor::kHotKeyRow));
  host::term_clear_eol();
  host::term_set_color(menu_color(config, MenuColor::kHotKeyText));
  send_at(2, support::kHotKeyRow, prompt);
}

void show_help(MenuRun& run) {
  const BrowserTexts& texts = browser_texts();
  draw_text_screen(run, texts.help_title, texts.any_key);
  for (int i = 0; i < kHelpLines; ++i) {
    // The colour is set again for each column, since both share a row.
    host::term_set_color(menu_color(run.config, MenuColor::kHotKeyName));
    send_at(kKeyColumn, kFirstHelpRow + i, texts.help[i].keys);
    host::term_set_color(menu_color(run.config, MenuColor::kHotKeyText));
    send_at(kMeaningColumn, kFirstHelpRow + i, texts.help[i].meaning);
  }
  // The key only ends the wait; its value is dropped.
  support::menu_read_key(run.keys);
}

}  // namespace filemenu
