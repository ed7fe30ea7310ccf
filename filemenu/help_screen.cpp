#include "filemenu/help_screen.h"

#include <cstring>

#include "filemenu/browser_texts.h"
#include "filemenu/frame.h"
#include "filemenu/screen_text.h"
#include "host/terminal.h"

namespace filemenu {

namespace {

constexpr int kFirstHelpRow = 4, kKeyColumn = 4, kMeaningColumn = 26;
constexpr int kPromptRow = 24, kLowerRuleRow = 23;

void send_at(int column, int row, const char* text) {
  host::term_goto(column, row);
  send_clipped(column, text, std::strlen(text), kLastFieldColumn);
}

}  // namespace

void draw_text_screen(const MenuRun& run, const char* title, const char* prompt) {
  const FileMenuConfig& config = run.config;
  host::term_set_color(menu_color(config, 1));
  host::term_printf("\x1b[2J");
  draw_title(config, title);
  draw_rule(config, 2);
  draw_rule(config, kLowerRuleRow);
  host::term_goto(1, kPromptRow);
  host::term_set_color(menu_color(config, 7));
  host::term_clear_eol();
  host::term_set_color(menu_color(config, 9));
  send_at(2, kPromptRow, prompt);
}

void show_help(MenuRun& run) {
  const BrowserTexts& texts = browser_texts();
  draw_text_screen(run, texts.help_title, texts.any_key);
  for (int i = 0; i < kHelpLines; ++i) {
    host::term_set_color(menu_color(run.config, 8));
    send_at(kKeyColumn, kFirstHelpRow + i, texts.help[i].keys);
    host::term_set_color(menu_color(run.config, 9));
    send_at(kMeaningColumn, kFirstHelpRow + i, texts.help[i].meaning);
  }
  support::menu_read_key(run.keys);
}

}  // namespace filemenu
