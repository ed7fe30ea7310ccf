// The host's terminal, key, hook, carrier, sleep and leave services.
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/terminal.h"
#include "runtime/session/format_text.h"
#include "runtime/session/line_editor.h"
#include "runtime/session/session.h"

namespace host {

void term_printf(const char* format, ...) {
  // Most texts a module sends carry nothing to format: a search sends one per hit.
  if (!std::strchr(format, '%')) {
    runtime::Session::current().output().write(format);
    return;
  }
  va_list args;
  va_start(args, format);
  std::string text = runtime::format_text(format, args);
  va_end(args);
  runtime::Session::current().output().write(text);
}

void term_set_color(std::uint8_t attribute) {
  // PC colour order to ANSI's: blue and red, cyan and brown trade places.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  char sequence[32];
  std::snprintf(sequence, sizeof sequence, "\x1b[0%s%s;3%d;4%dm", (attribute & 0x08) ? ";1" : "",
                (attribute & 0x80) ? ";5" : "", kAnsi[attribute & 7], kAnsi[(attribute >> 4) & 7]);
  runtime::Session::current().output().write(sequence);
}

// Written without printf: a search moves the cursor at every hit. The sequence fits a short
// string's own room, so nothing is allocated either.
void term_goto(int column, int row) {
  constexpr std::size_t kNumberRoom = 11;  // "-2147483648"
  char sequence[2 + kNumberRoom + 1 + kNumberRoom + 1] = {'\x1b', '['};
  char* end = std::to_chars(sequence + 2, sequence + 2 + kNumberRoom, row).ptr;
  *end++ = ';';
  end = std::to_chars(end, end + kNumberRoom, column).ptr;
  *end++ = 'H';
  runtime::Session::current().output().write(std::string_view(sequence, static_cast<std::size_t>(end - sequence)));
}

void term_clear_eol() { runtime::Session::current().output().write("\x1b[K"); }

int key_poll() { return runtime::Session::current().input().key_poll(); }

int key_from_remote() { return runtime::Session::current().input().last_key_remote() ? 1 : 0; }

int key_next_byte() { return runtime::Session::current().input().next_remote_byte(); }

int carrier_status() { return runtime::Session::current().limits().carrier() ? kCarrierPresent : 0; }

int key_wait_for(const char* chars) {
  for (;;) {
    int key = runtime::Session::current().input().wait_key();
    if (std::strchr(chars, key)) return key;
  }
}

void input_line(char* buffer, int max_length, int mode) {
  runtime::Session& session = runtime::Session::current();
  runtime::edit_line(session.input(), session.output(), buffer, max_length, mode == kInputUpperCase);
}

void hook_install(int kind, KeyHook handler, void* data) {
  runtime::Session::current().modules().install_hook(kind, handler, data);
}

void hook_remove(int kind, KeyHook handler) { runtime::Session::current().modules().remove_hook(kind, handler); }

void sleep_ms(std::uint32_t milliseconds) { runtime::Session::current().input().sleep(milliseconds); }

void leave_module() { throw runtime::ModuleLeave{}; }

}  // namespace host
