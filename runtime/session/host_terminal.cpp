// The host's terminal, key, hook, carrier, sleep and leave services.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/terminal.h"
#include "runtime/session/format_text.h"
#include "runtime/session/session.h"
#include "support/ascii_case.h"

namespace host {

namespace {

// Keys of the line input.
constexpr int kEscape = 27, kBackspace = 8, kDelete = 127;

// The user gives up its remaining key sequence: cursor keys in a line input are no text.
void skip_escape_sequence(runtime::CallerInput& input) {
  int next = input.next_remote_byte();
  if (next == '[') {
    for (int b = input.next_remote_byte(); b != kNoByteWaiting && !(b >= 0x40 && b <= 0x7E);) {
      b = input.next_remote_byte();
    }
  } else if (next == 'O') {
    input.next_remote_byte();
  }
}

}  // namespace

void term_printf(const char* format, ...) {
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

void term_goto(int column, int row) {
  char sequence[32];
  std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
  runtime::Session::current().output().write(sequence);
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
  runtime::CallerInput& input = runtime::Session::current().input();
  runtime::LineOutput& output = runtime::Session::current().output();
  int length = 0;
  buffer[0] = '\0';
  for (;;) {
    int key = input.wait_key();
    if (key == '\r' || key == '\n') break;
    if (key == kEscape) {
      if (!input.last_key_remote()) continue;
      skip_escape_sequence(input);
    } else if (key == kBackspace || key == kDelete) {
      if (length > 0) {
        buffer[--length] = '\0';
        output.write("\b \b");
      }
    } else if (key >= 0x20 && key < 0xFC && length < max_length) {
      char c = mode == kInputUpperCase ? support::ascii_upper(static_cast<char>(key)) : static_cast<char>(key);
      buffer[length++] = c;
      buffer[length] = '\0';
      output.write(std::string_view(&c, 1));
    }
  }
}

void hook_install(int kind, KeyHook handler, void* data) {
  runtime::Session::current().modules().install_hook(kind, handler, data);
}

void hook_remove(int kind, KeyHook handler) { runtime::Session::current().modules().remove_hook(kind, handler); }

void sleep_ms(std::uint32_t milliseconds) { runtime::Session::current().input().sleep(milliseconds); }

void leave_module() { throw runtime::ModuleLeave{}; }

}  // namespace host
