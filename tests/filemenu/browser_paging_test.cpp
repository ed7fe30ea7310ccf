// Paging back through long listings whose lines take one row or two: every page back is the
// page that was shown going forward, cell for cell.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "runtime/screen/utf8.h"
#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

const std::string kUp = "\\e[A", kRight = "\\e[C", kLeft = "\\e[D";
constexpr int kFiles = 16;

std::string file_name(int n) { return "F" + std::to_string(n % kFiles) + ".ZIP"; }

// A text of `length` characters that starts with the line's number.
std::string text(int number, std::size_t length) {
  static const char kWords[] = " ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor";
  std::string t = "#" + std::to_string(number);
  while (t.size() < length) t += kWords[t.size() % (sizeof kWords - 1)];
  return t;
}

// `lines` lines of every kind the browser draws, in an irregular order: entries and
// continuation lines on one row and on two, lines read in two pieces, offline entries, comment,
// information and empty lines. It ends with entries, so that its last page has a cursor too.
std::string mixed_listing(BrowserBoard& b, int lines) {
  for (int f = 0; f < kFiles; ++f) b.add_file(kUploads, file_name(f), 1000u * (f + 1));
  std::string listing;
  std::uint32_t state = 12345;
  for (int n = 1; n <= lines; ++n) {
    state = state * 1103515245u + 12345u;
    switch ((state >> 16) % 9) {
      case 0: listing += entry_line(file_name(n), "[01] ", kUploads, text(n, 20)); break;
      case 1: listing += entry_line(file_name(n), "[02] ", kUploads, text(n, 50 + n % 40)); break;
      case 2: listing += " +" + text(n, 30) + "\n"; break;
      case 3: listing += " +" + text(n, 50 + n % 40) + "\n"; break;
      case 4: listing += "; " + text(n, 40) + "\n"; break;
      case 5: listing += "Z" + text(n, 160 + n % 100) + "\n"; break;
      case 6: listing += "! " + text(n, 30) + "\n"; break;
      case 7: listing += "\n"; break;
      case 8: listing += entry_line("GONE.ZIP", "[07] ", kUploads, text(n, 55)); break;
    }
  }
  for (int n = lines + 1; n <= lines + 20; ++n) listing += entry_line(file_name(n), "[01] ", kUploads, text(n, 20));
  return listing;
}

// Every cell of a screen: its text, and the colours of its characters folded into one number.
// (The cells left blank take the colour of the clear that made them: on the first page the
// frame's, on a page that replaced another the terminal's default.)
struct Cells {
  std::string text;
  std::size_t colours;
  bool operator==(const Cells&) const = default;
};

Cells cells_of(const runtime::VtermScreen& screen) {
  Cells cells{{}, 0};
  std::string colours;
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      runtime::VtermScreen::Cell cell = screen.cell(column, row);
      runtime::append_utf8(cells.text, cell.ch);
      colours.push_back(cell.ch == U' ' ? '\0' : static_cast<char>(cell.attribute));
    }
    cells.text += '\n';
  }
  cells.colours = std::hash<std::string>{}(colours);
  return cells;
}

// Runs the browser over the listing: `forward` times Right, then `back` times the key
// `back_key`. Hands `seen` the screen before each key, with the key's number from 0 and the
// number of the first key that drew nothing (the last page reached), -1 while none has.
void page_through(BrowserBoard& b, int forward, int back, const std::string& back_key,
                  const std::function<void(int key, int last_page_key, const Cells&)>& seen) {
  std::string keys;
  for (int i = 0; i < forward; ++i) keys += kRight;
  for (int i = 0; i < back; ++i) keys += back_key;
  b.t.keep_output = false;
  int key = 0, last_page_key = -1;
  std::size_t sent_before = 0;
  Cells shown;
  b.t.on_key = [&](const runtime::VtermScreen& screen, std::size_t sent) {
    if (key == 0 || sent != sent_before) shown = cells_of(screen);
    else if (last_page_key < 0 && key <= forward) last_page_key = key - 1;
    sent_before = sent;
    seen(key++, last_page_key, shown);
  };
  b.t.type(keys);
  b.t.drop_carrier_at(500 * static_cast<std::int64_t>(forward + back + 2));
  b.t.run("QUILMAR", {"1"});
  EXPECT_EQ(key, forward + back) << "the file menu ended before the last key";
}

TEST(BrowserPaging, FromTheEndOfAHundredThousandLinesBackToTheStartEveryPageIsTheOneShownBefore) {
  constexpr int kLines = 100'000;
  constexpr int kKeys = kLines / 10;  // more than there are pages
  BrowserBoard b;
  b.write_listing(mixed_listing(b, kLines));
  std::vector<Cells> pages;  // going forward, page n after n times Right
  int mismatches = 0, pages_back = 0;
  page_through(b, kKeys, kKeys, kLeft, [&](int key, int last_page_key, const Cells& shown) {
    if (key < kKeys) {
      if (last_page_key < 0) pages.push_back(shown);
      return;
    }
    ASSERT_GE(last_page_key, 0) << "the last page was not reached";
    int page = std::max(last_page_key - (key - kKeys), 0);
    if (shown != pages[static_cast<std::size_t>(page)] && mismatches++ == 0) {
      EXPECT_EQ(shown.text, pages[static_cast<std::size_t>(page)].text) << "page " << page << " going back";
      EXPECT_EQ(shown.colours, pages[static_cast<std::size_t>(page)].colours) << "page " << page << " going back";
    }
    ++pages_back;
  });
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(pages.size(), static_cast<std::size_t>(kLines / 20));
  EXPECT_EQ(pages_back, kKeys);
}

TEST(BrowserPaging, UpOnTheFirstEntryShowsThePageBeforeWithTheCursorOnItsLastEntry) {
  constexpr int kForward = 50;
  BrowserBoard b;
  b.write_listing(mixed_listing(b, 2'000));
  std::vector<Cells> pages;
  page_through(b, kForward, 1, kUp, [&](int, int, const Cells& shown) { pages.push_back(shown); });
  ASSERT_NE(b.shown_line(3), 0);
  const auto& s = b.screen();
  int last_entry_row = 0;
  for (int row = 3; row <= 22; ++row) {
    if (s.cell(1, row).ch == U'\u00B7') last_entry_row = row;  // the tag mark of an entry
  }
  ASSERT_NE(last_entry_row, 0);
  EXPECT_EQ(cells_of(s).text, pages[kForward - 1].text);
  EXPECT_EQ(b.cursor_line(), b.shown_line(last_entry_row));
}

}  // namespace
}  // namespace browser_test
