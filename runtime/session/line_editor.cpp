/*
 * Builds the line in the caller's buffer key by key, keeping it terminated after each change and
 * echoing only what it stores, so that screen and buffer agree.
 */
#include "runtime/session/line_editor.h"

#include <string_view>

#include "host/terminal.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

// Keys of the line input.
constexpr int kEscape = 27, kBackspace = 8, kDelete = 127;

// The user gives up its remaining key sequence: cursor keys in a line input are no text.
void skip_escape_sequence(CallerInput& input) {
  int next = input.next_remote_byte();
  if (next == '[') {
    // Drops bytes up to the final one, 0x40 to 0x7E: of ESC[1;5C, "1;5" is passed over and C ends
    // it.
    for (int b = input.next_remote_byte(); b != host::kNoByteWaiting && !(b >= 0x40 && b <= 0x7E);) {
      b = input.next_remote_byte();
    }
  } else if (next == 'O') {
    input.next_remote_byte();
  }
}

}  // namespace

// The buffer needs max_length + 1 bytes for the terminator; once it is full, further characters
// are neither stored nor echoed.
void edit_line(CallerInput& input, LineOutput& output, char* buffer, int max_length, bool upper_case) {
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
      char c = upper_case ? support::ascii_upper(static_cast<char>(key)) : static_cast<char>(key);
      buffer[length++] = c;
      buffer[length] = '\0';
      output.write(std::string_view(&c, 1));
    }
  }
}

}  // namespace runtime
