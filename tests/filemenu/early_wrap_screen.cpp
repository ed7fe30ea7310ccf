/*
 * Copies the bytes one at a time into a libvterm screen and adds a line break right after a
 * printable character lands in column 80. The parse state lasts from one call to the next, so an
 * escape sequence may be split between calls.
 */
#include "tests/filemenu/early_wrap_screen.h"

namespace browser_test {

namespace {

constexpr int kLastColumn = 80;

}  // namespace

void EarlyWrapScreen::feed(std::string_view cp437_bytes) {
  for (char c : cp437_bytes) {
    auto byte = static_cast<unsigned char>(c);
    std::string_view one(&c, 1);
    switch (parse_) {
      case Parse::kText:
        if (byte == 0x1B) {
          parse_ = Parse::kEscape;
        } else if (byte >= 0x20 && byte != 0x7F && screen_.cursor_column() == kLastColumn) {
          // libvterm would hold the cursor on column 80 until the next character.
          screen_.feed(one);
          screen_.feed("\r\n");
          continue;
        }
        break;
      case Parse::kEscape:
        parse_ = byte == '[' ? Parse::kControlSequence : Parse::kText;
        break;
      case Parse::kControlSequence:
        // A byte from 0x40 to 0x7E ends the sequence: in ESC[24;1H the H does, and the digits
        // never count as printed text.
        if (byte >= 0x40 && byte <= 0x7E) parse_ = Parse::kText;
        break;
    }
    screen_.feed(one);
  }
}

}  // namespace browser_test
