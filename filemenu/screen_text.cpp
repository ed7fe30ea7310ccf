/*
 * Cuts, pads and cleans text so that it stays within its columns on screen.
 */
#include "filemenu/screen_text.h"

#include <cstdio>

#include "host/terminal.h"

namespace filemenu {

void blank_control_bytes(char* text) {
  for (; *text; ++text) {
    // Compared as unsigned, so bytes from 128 up are not taken for negative and blanked.
    if (static_cast<unsigned char>(*text) < 30) *text = ' ';
  }
}

void send_clipped(int& column, const char* text, std::size_t length, int last_column) {
  // Both ends count: columns 75 to 79 give room for 5.
  int room = last_column - column + 1;
  if (room <= 0 || length == 0) return;
  int count = length < static_cast<std::size_t>(room) ? static_cast<int>(length) : room;
  host::term_printf("%.*s", count, text);
  column += count;
}

void send_name_slot(const char* name) {
  char shown[13];
  std::snprintf(shown, sizeof shown, "%-12.12s", name);
  blank_control_bytes(shown);
  host::term_printf("%s", shown);
}

}  // namespace filemenu
