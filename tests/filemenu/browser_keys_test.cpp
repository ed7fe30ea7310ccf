// The key map in all four browser states, read from the screen: which line heads the page and
// which entry has the cursor, or whether the key quit.
#include <gtest/gtest.h>

#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

// One letter stands for one listing line, so the strings can be joined to lay out pages:
// entries(20) + comments(7) is a full page of files and then seven comments, numbered 21 to 27.
std::string entries(int n) { return std::string(n, 'e'); }
std::string comments(int n) { return std::string(n, 'c'); }
std::string wrapped(int n) { return std::string(n, 'w'); }
// Repeats a whole key script, not a character: times(3, kDown) is three presses of Down.
std::string times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// The doubled backslash leaves the two characters \e in the string, not an ESC byte; run parses
// them as a key script. These strings must stay above kCases, because objects in one file are
// initialised from top to bottom and the table is built from them.
const std::string kUp = "\\e[A", kDown = "\\e[B", kRight = "\\e[C", kLeft = "\\e[D";
const std::string kPgUp = "\\e[5~", kPgDn = "\\e[6~", kHome = "\\e[H", kEnd = "\\e[K";
// Negative, so that it cannot be mistaken for a line number, which starts at 1, or for the 0 that
// means none.
constexpr int kQuits = -1;
constexpr int kEnds = -2;  // the module ended at once on an empty page

// One run on a fresh board and the state it must end in. When top is kQuits or kEnds the cursor
// value is not looked at. With local_escape the ESC is pressed after the keys, so an empty script
// tests the ESC on the first page.
struct KeyCase {
  const char* what;
  std::string kinds;
  std::string keys;
  int top;     // the line on row 3, or kQuits, kEnds
  int cursor;  // the line under the cursor, 0 on a page without entries
  bool local_escape = false;
};

// The four states: FullPage on 25 entries, FullPageNoFiles on 20 comments before entries,
// LastPage on 5 entries, LastPageNoFiles on the second page of 20 entries and 7 comments.
const std::string kFull = entries(25), kFullNoFiles = comments(20) + entries(5), kLast = entries(5),
                  kLastNoFiles = entries(20) + comments(7);

// A page has 20 rows, so 70 one-row entries make pages headed by 1, 21, 41 and 61; with two-row
// entries the heads are 1, 11, 21 and 31. From 41, Left leads to 21 with the cursor on 21, while
// Up leads to the same page with the cursor on 40. Twenty Downs on 25 entries are 19 steps to
// entry 20 and one page turn. Right after exactly 20 entries reaches an empty page and ends the
// module, but End on 40 entries stops at 21, the last page that shows anything.
const KeyCase kCases[] = {
    {"Left on the first page does nothing", kFull, kLeft, 1, 1},
    {"Up on entry 1 of the first page does nothing", kFull, kUp, 1, 1},
    {"Down moves the cursor", kFull, kDown, 1, 2},
    {"Down on the last entry of a full page shows the next page", kFull, times(20, kDown), 21, 21},
    {"Right on a full page shows the next page", kFull, kRight, 21, 21},
    {"carriage return on a full page tags and moves down", kFull, "\\r", 1, 2},
    {"line feed on a full page is ignored", kFull, "\\n", 1, 1},
    {"Left on the third page goes back 40 rows", entries(70), kRight + kRight + kLeft, 21, 21},
    {"Up on entry 1 of the third page goes back with the cursor last", entries(70), kRight + kRight + kUp,
     21, 40},
    {"Down and Right on a page without entries show the next page", kFullNoFiles, kDown, 21, 21},
    {"Right on a full page without entries", kFullNoFiles, kRight, 21, 21},
    {"carriage return on a full page without entries", kFullNoFiles, "\\r", 21, 21},
    {"line feed on a full page without entries", kFullNoFiles, "\\n", 21, 21},
    {"blank and 5 on a page without entries are ignored", kFullNoFiles, " 5", 1, 0},
    {"Up on the first page without entries does nothing", kFullNoFiles, kUp, 1, 0},
    {"Up on a third page without entries goes back, cursor first", entries(40) + comments(25),
     kRight + kRight + kUp, 21, 21},
    {"Left on a last page after 47 rows shows the second page", entries(47), kRight + kRight + kLeft, 21, 21},
    {"Left on a last page after 27 rows shows the first page", entries(27), kRight + kLeft, 1, 1},
    {"Up on entry 1 of a last page goes back with the cursor last", entries(27), kRight + kUp, 1, 20},
    {"Down on the last entry of a last page stays", entries(22), kRight + times(3, kDown), 21, 22},
    {"Right on a last page is ignored", entries(22), kRight + kRight, 21, 21},
    {"carriage return on a last page tags and moves down", kLast, "\\r", 1, 2},
    {"Left on a last page without entries goes back, cursor last", kLastNoFiles, kRight + kLeft, 1, 20},
    {"Up on a last page without entries goes back, cursor last", kLastNoFiles, kRight + kUp, 1, 20},
    {"carriage return on a last page without entries quits", kLastNoFiles, kRight + "\\r", kQuits, 0},
    {"line feed on a last page without entries quits", kLastNoFiles, kRight + "\\n", kQuits, 0},
    {"blank on a last page without entries is ignored", kLastNoFiles, kRight + " ", 21, 0},
    {"Q on a full page is ignored", kFull, "Q", 1, 1},
    {"Q on a full page without entries is ignored", kFullNoFiles, "Q", 1, 0},
    {"Q on a last page quits", kLast, "Q", kQuits, 0},
    {"Q on a last page without entries is ignored", kLastNoFiles, kRight + "Q", 21, 0},
    {"q quits", kFull, "q", kQuits, 0},
    {"- quits", kLastNoFiles, kRight + "-", kQuits, 0},
    {"a remote ESC on a full page is ignored", kFull, "\\e", 1, 1},
    {"a remote ESC on a full page without entries quits", kFullNoFiles, "\\e", kQuits, 0},
    {"a remote ESC on a last page is ignored", kLast, "\\e", 1, 1},
    {"a remote ESC on a last page without entries is ignored", kLastNoFiles, kRight + "\\e", 21, 0},
    {"a local ESC on a full page quits", kFull, "", kQuits, 0, true},
    {"a local ESC on a full page without entries quits", kFullNoFiles, "", kQuits, 0, true},
    {"a local ESC on a last page quits", kLast, "", kQuits, 0, true},
    {"a local ESC on a last page without entries quits", kLastNoFiles, kRight, kQuits, 0, true},
    {"the page after exactly 20 lines is empty: the module ends", entries(20), kRight, kEnds, 0},
    // Ten entries of two rows to a page.
    {"Left on the third page of two-row entries shows the second", wrapped(35), kRight + kRight + kLeft, 11, 11},
    {"Left on the last page of two-row entries shows the page before", wrapped(35), times(3, kRight) + kLeft, 21,
     21},
    {"Up on entry 1 of a last page of two-row entries: the page before, cursor last", wrapped(35),
     times(3, kRight) + kUp, 21, 30},
    // The paging keys: PgDn and PgUp as Right and Left, Home and End as the first and last page.
    {"PgDn on a full page shows the next page", kFull, kPgDn, 21, 21},
    {"SyncTERM's PgDn", kFull, "\\e[U", 21, 21},
    {"PgDn on a last page is ignored", entries(22), kRight + kPgDn, 21, 21},
    {"PgDn on a full page without entries", kFullNoFiles, kPgDn, 21, 21},
    {"PgUp on the first page does nothing", kFull, kDown + kPgUp, 1, 2},
    {"PgUp on the third page goes back a page", entries(70), kRight + kRight + kPgUp, 21, 21},
    {"SyncTERM's PgUp on a last page", entries(27), kRight + "\\e[V", 1, 1},
    {"PgUp on a last page without entries goes back, cursor last", kLastNoFiles, kRight + kPgUp, 1, 20},
    {"Home on the first page does nothing", kFull, kDown + kHome, 1, 2},
    {"Home on the third page shows the first", entries(70), kRight + kRight + kHome, 1, 1},
    {"Home on a last page without entries", kLastNoFiles, kRight + kHome, 1, 1},
    {"xterm's Home", entries(70), kRight + "\\e[1~", 1, 1},
    {"application-mode Home", entries(70), kRight + "\\eOH", 1, 1},
    {"VT220 Home", entries(70), kRight + "\\e[7~", 1, 1},
    {"End on the first page shows the last", entries(70), kEnd, 61, 61},
    {"xterm's End", entries(70), "\\e[F", 61, 61},
    {"application-mode End", entries(70), "\\eOF", 61, 61},
    {"PuTTY's End", entries(70), "\\e[4~", 61, 61},
    {"VT220 End", entries(70), "\\e[8~", 61, 61},
    {"End then Left shows the page before the last", entries(70), kEnd + kLeft, 41, 41},
    {"End then Home", entries(70), kEnd + kHome, 1, 1},
    {"End where the listing ends with a full page", entries(40), kEnd, 21, 21},
    {"End on the last page that shows anything stays", entries(40), kRight + kDown + kEnd, 21, 22},
    {"End on a last page is ignored", entries(22), kRight + kEnd, 21, 21},
    {"End on a full page without entries", comments(45), kEnd, 41, 0},
    // Screens of their own: any key comes back to the same page and cursor.
    {"? shows the help, a key comes back", entries(70), kRight + kDown + kDown + "?x", 21, 23},
    {"h shows the help", kFull, kDown + "hq", 1, 2},
    {"F1 shows the help", kLast, kDown + "\\eOP" + kDown, 1, 2},
    {"PuTTY's F1", kLast, kDown + "\\e[11~" + "-", 1, 2},
    {"V shows the file's page, a key comes back", kFull, kDown + kDown + "Vq", 1, 3},
    {"i shows the file's page", entries(30), kRight + kDown + "i\\r", 21, 22},
    {"V on a page without entries is ignored", kFullNoFiles, "V", 1, 0},
};

TEST(BrowserKeys, EachKeyInEachState) {
  // Every case builds its own board, which also empties the record of module calls checked at the
  // end of the loop, so no case depends on the one before it.
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(c.what);
    BrowserBoard b;
    b.write_numbered_listing(c.kinds);
    b.run(c.keys, {"1"}, "QUILMAR", c.local_escape);
    // A quit needs both checks: the closing sequence has to be the last output, and the run has to
    // end before the carrier drops, so a session ended by the drop does not pass for a quit.
    if (c.top == kQuits) {
      EXPECT_TRUE(b.quit());
      EXPECT_TRUE(b.ended_early());
    } else if (c.top == kEnds) {
      // The module ends by itself here, early as with a quit but without the closing sequence, and
      // leaves the 20 listing rows blank.
      EXPECT_FALSE(b.quit());
      EXPECT_TRUE(b.ended_early());
      for (int row = 3; row <= 22; ++row) EXPECT_EQ(b.screen().row_text(row), "");
    } else {
      // The session must still be waiting for a key when the carrier drops. This is also how an
      // ignored key is told from one that quits, and the page is then read from the screen as the
      // run left it.
      EXPECT_FALSE(b.ended_early());
      EXPECT_EQ(b.shown_line(3), c.top);
      EXPECT_EQ(b.cursor_line(), c.cursor);
    }
    EXPECT_EQ(ran, (std::vector<Ran>{{"__QMAR_L", 1}}));  // no download, no area change
  }
}

// Looks through the whole output and not just the final screen, because a page drawn on the way
// and then painted over would no longer be visible there. With 70 entries the pages passed over
// are headed by #021 and #041.
TEST(BrowserKeys, EndDrawsNoPageBetween) {
  BrowserBoard b;
  b.write_numbered_listing(entries(70));
  b.run(kEnd);
  EXPECT_EQ(b.shown_line(3), 61);
  EXPECT_EQ(b.t.output().find("#021"), std::string::npos);
  EXPECT_EQ(b.t.output().find("#041"), std::string::npos);
}

// The blank tags entry 1 and moves the cursor to 2, Down moves it to 3, and x only closes the
// help. Back on the page, row 3 must show the tagged mark 0xFE in colour(18), 0x3A, and row 4 the
// untagged mark 0xFA in colour(17), 0x39. Entry 2 is checked as well, so a redraw that marked
// every entry as tagged would fail.
TEST(BrowserKeys, AfterTheHelpTheTagsAreAsTheyWere) {
  BrowserBoard b;
  b.write_numbered_listing(entries(25));
  b.run(" " + kDown + "?x");  // tag entry 1, cursor to 3, help, back
  EXPECT_TRUE(cells_are(b.screen(), 1, 3, "\xfe", colour(18)));
  EXPECT_TRUE(cells_are(b.screen(), 1, 4, "\xfa", colour(17)));
  EXPECT_EQ(b.cursor_line(), 3);
}

}  // namespace
}  // namespace browser_test
