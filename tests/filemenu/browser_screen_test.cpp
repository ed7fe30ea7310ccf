// The browser's screen cell by cell: frame, entry rows, other lines, long rows and labels.
#include <gtest/gtest.h>

#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

const std::string kRule(80, '\xc4');
// Good for up to 80 characters, the length of kRule; substr gives no more than that for a larger
// n.
std::string rule(int n) { return kRule.substr(0, n); }
std::string blanks(int n) { return std::string(n, ' '); }

// A span of cells in one colour line.
struct Span {
  // Columns count from 1, and each byte of the text stands for one cell, with CP437 codes for the
  // line characters and dots.
  int column;
  std::string text;
  int colour_line;
};

// Cells between the spans are not looked at, so a caller that wants a whole row checked must cover
// it without gaps, as expect_default_frame does.
void expect_row(const runtime::VtermScreen& screen, int row, const std::vector<Span>& spans) {
  for (const Span& span : spans) {
    EXPECT_TRUE(cells_are(screen, span.column, row, span.text, colour(span.colour_line)));
  }
}

void expect_default_frame(const runtime::VtermScreen& screen, const std::string& area_field) {
  expect_row(screen, 1, {{1, blanks(28), 2}, {29, "File Menu - Quilmar 1.6", 2}, {52, blanks(29), 2}});
  // The area name starts at column 12 and its field includes the blank after it. "New uploads "
  // has 12 characters, so the bracket comes at column 24, and 65 - 24 = 41 rule characters bring
  // the line up to the group block at column 66.
  int after_name = 12 + static_cast<int>(area_field.size());
  expect_row(screen, 2, {{1, "\xc4[ ", 3}, {4, "Area 1", 4}, {10, ", ", 3}, {12, area_field, 5},
                         {after_name, "]" + rule(65 - after_name), 3}, {66, "[ ", 3},
                         {68, "Group 001 ", 6}, {78, "]" + rule(2), 3}});
  // The literal is broken between \xfa and D because D is a hex digit and would be taken into the
  // escape. The C of "Cursorkeys" in the last row needs the same break.
  expect_row(screen, 23, {{1, rule(4) + "[ ", 3}, {7, "Kilobytes: ", 20}, {18, "0", 21},
                          {19, " ]" + rule(13), 3}, {34, " \xfa" "D\xfa ", 8}, {39, "Download ", 9},
                          {48, rule(15) + "[ ", 3}, {65, "Tagged:", 22}, {72, "  0 ", 23},
                          {76, "]" + rule(4), 3}});
  expect_row(screen, 24, {{1, " \xfa" "Cursorkeys\xfa ", 8}, {15, "Move ", 9}, {20, "  \xfaSpace\xfa ", 8},
                          {30, "Tag/Untag  ", 9}, {41, " \xfaX\xfa ", 8}, {46, "Group ", 9},
                          {52, " \xfaY\xfa ", 8}, {57, "Area ", 9}, {62, " \xfa-\xfa ", 8}, {67, "Quit", 9},
                          {71, blanks(10), 7}});
}

TEST(BrowserScreen, TheFrameAroundAFullAndALastPage) {
  struct Case {
    std::string kinds;
    int last_row;
  };
  // The list has rows 3 to 22, which is 20 lines. 25 entries leave some for a second page, 20 fill
  // the page exactly, and 5 end on row 7 with the rows below them blank.
  for (const Case& c : {Case{std::string(25, 'e'), 22}, Case{std::string(20, 'e'), 22},
                        Case{std::string(5, 'e'), 7}}) {
    SCOPED_TRACE(c.kinds.size());
    BrowserBoard b;
    b.write_numbered_listing(c.kinds);
    b.run("");
    expect_default_frame(b.screen(), "New uploads ");
    for (int row = 3; row <= c.last_row; ++row) EXPECT_EQ(b.shown_line(row), row - 2);
    for (int row = c.last_row + 1; row <= 22; ++row) EXPECT_EQ(b.screen().row_text(row), "");
    EXPECT_EQ(b.cursor_line(), 1);
  }
}

TEST(BrowserScreen, AnEmptyListingEndsTheModuleAtOnce) {
  BrowserBoard b;
  b.write_listing("");
  b.run("x");
  EXPECT_TRUE(b.ended_early());
  EXPECT_FALSE(b.quit());
  // The x typed here would otherwise start the group and area choosers. With the listing module as
  // the sole run, the browser ended before acting on the key.
  EXPECT_EQ(ran, (std::vector<Ran>{{"__QMAR_L", 1}}));
  expect_default_frame(b.screen(), "New uploads ");
  for (int row = 3; row <= 22; ++row) EXPECT_EQ(b.screen().row_text(row), "");
}

// A description starts at column 34, which leaves 47 cells up to column 80. The first text just
// fits; the second is one longer, so its full stop moves to the next row. Any change to these
// texts must keep their lengths.
const std::string kDescription47 = "Forty-seven visible characters of a description";
const std::string kDescription48 = "Forty-eight visible characters of a description.";

class EntryRows : public ::testing::TestWithParam<int> {};

TEST_P(EntryRows, ShowEachKindOfLineInItsColumnsAndColours) {
  // Style 2 writes 05.03.97; the other value used, 1, writes 03-05-97.
  const bool day_first = GetParam() == 2;
  BrowserBoard b;
  b.set_user(GetParam(), 1);
  // The sizes lie around the change of unit. 1,023,999 / 1024 is just under 1000 and shows as
  // 999k, while 1,024,000 / 1024 reaches 1000, a fourth digit, and shows as 1.0M. 52,428,800 is
  // exactly 50M, and 10 bytes give 0k.
  b.add_file(kUtilities, "OLDFILE.ZIP", 1'023'999, 1997, 3, 5);
  b.add_file(kUtilities, "NEWFILE.ZIP", 1'024'000, 2003, 11, 20);
  b.add_file(kUtilities, "BIGFILE.ZIP", 52'428'800, 2020, 1, 1);
  b.add_file(kUtilities, "NOBRKT.TXT", 10, 2020, 1, 1);
  b.add_file(kUtilities, "D48.TXT", 2048, 2020, 1, 1);
  b.add_file(kUtilities, "D49.TXT", 3072, 2020, 1, 1);
  b.write_listing("\n! \a[ Utilities \a]\n+\n" +
                  entry_line("OLDFILE.ZIP", "[05] ", 2, "Old file") +
                  entry_line("NEWFILE.ZIP", "[12] ", 2, "New file") +
                  entry_line("BIGFILE.ZIP", "[99] ", 2, "Big file") +
                  entry_line("NOBRKT.TXT", "", 2, "No bracket") +
                  entry_line("D48.TXT", "[01] ", 2, kDescription47) +
                  entry_line("D49.TXT", "[01] ", 2, kDescription48) +
                  " +Second part\n+Split part\n" +
                  entry_line("GONE.ZIP", "[07] ", 2, "Removed file") +
                  "- comment line\n; semicolon line\nLetter line\n"
                  "\n! <<< Keine weiteren neuen Dateien gefunden >>>\n");
  b.run("", {"2"});
  const auto& s = b.screen();
  auto date = [&](const char* dmy, const char* mdy) { return std::string(day_first ? dmy : mdy); };

  expect_row(s, 2, {{4, "Area 2", 4}, {12, "Utilities ", 5}, {22, "]", 3}});
  expect_row(s, 3, {{1, " ", 16}, {2, blanks(79), 1}});
  // The leading ! is dropped and each \a becomes a blank, hence the two blanks before both
  // brackets.
  expect_row(s, 4, {{1, "  [ Utilities  ] ", 16}});
  expect_row(s, 5, {{33, "  ", 15}});
  // The cursor starts on the first entry, not on the first row of the list, so this name has
  // colour 19 and the names below have colour 10.
  expect_row(s, 6, {{1, "\xfa", 17}, {2, "OLDFILE.ZIP ", 19}, {14, date(" 05.03.97 ", " 03-05-97 "), 11},
                    {24, "999k ", 12}, {29, "[05] ", 13}, {34, "Old file ", 14}});
  expect_row(s, 7, {{1, "\xfa", 17}, {2, "NEWFILE.ZIP ", 10}, {14, date(" 20.11.03 ", " 11-20-03 "), 11},
                    {24, "1.0M ", 12}, {29, "[12] ", 13}, {34, "New file ", 14}});
  expect_row(s, 8, {{2, "BIGFILE.ZIP ", 10}, {24, " 50M ", 12}, {29, "[99] ", 13}, {34, "Big file ", 14}});
  // An entry whose line has no counter in brackets shows [**] in its place, which keeps the
  // description in its column.
  expect_row(s, 9, {{2, "NOBRKT.TXT  ", 10}, {24, "  0k ", 12}, {29, "[**] ", 13}, {34, "No bracket ", 14}});
  expect_row(s, 10, {{2, "D48.TXT     ", 10}, {24, "  2k ", 12}, {34, kDescription47, 14}});
  expect_row(s, 11, {{2, "D49.TXT     ", 10}, {34, kDescription48.substr(0, 47), 14}});
  expect_row(s, 12, {{1, blanks(38), 1}, {39, ". ", 14}});
  expect_row(s, 13, {{33, " Second part ", 15}});
  expect_row(s, 14, {{33, " Split part ", 15}});
  // The mask clears the three bits of the foreground colour and keeps the brightness and
  // background. The attribute orders its colours differently from the escape codes: red is 1 there
  // but 4 here, cyan 6 there but 3 here.
  const std::uint8_t offline_base = colour(16) & 0xF8;  // ESC[31m and ESC[36m keep the brightness
  // GONE.ZIP has no file on the board. Its row has no tag mark, so the name starts at column 1
  // instead of 2.
  expect_row(s, 15, {{1, "GONE.ZIP     [07] ", 16}});
  EXPECT_TRUE(cells_are(s, 19, 15, "{ *OFFLINE!* }", offline_base | 0x04));
  EXPECT_TRUE(cells_are(s, 33, 15, " Removed file ", offline_base | 0x03));
  // The - or ; that marks a comment is removed and the blank after it stays. A line that starts
  // with a letter is shown whole.
  expect_row(s, 16, {{1, " comment line ", 16}});
  expect_row(s, 17, {{1, " semicolon line ", 16}});
  expect_row(s, 18, {{1, "Letter line ", 16}});
  expect_row(s, 20, {{1, " <<< Keine weiteren neuen Dateien gefunden >>> ", 16}});
  for (int row : {21, 22}) EXPECT_EQ(s.row_text(row), "");
  for (int row = 7; row <= 11; ++row) EXPECT_TRUE(cells_are(s, 1, row, "\xfa", colour(17)));
}

INSTANTIATE_TEST_SUITE_P(DateStyles, EntryRows, ::testing::Values(2, 1));

// Digits that tell each column of a long text apart.
std::string counted(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
  return text;
}

TEST(BrowserScreen, LongRowsStayOnTheirRowAndAWrapOnTheLastRowOpensTheNextPage) {
  BrowserBoard b;
  b.add_file(kUploads, "W.ZIP", 100);
  std::string listing = "Z" + counted(149) + "\n" + " +" + counted(120) + "\n";
  // The first two lines take rows 3 to 5, and 16 comments fill rows 6 to 21. That leaves row 22
  // alone for an entry that needs two rows; with any other count the edge would be missed.
  for (int i = 0; i < 16; ++i) listing += "; comment\n";
  listing += entry_line("W.ZIP", "[01] ", 1, counted(60)) + "; after\n";
  b.write_listing(listing);
  b.run("");
  const auto& s = b.screen();
  // The line has 150 characters; what does not fit into 80 columns is dropped and does not run on
  // to row 4.
  EXPECT_EQ(s.row_cp437(3), "Z" + counted(79));
  // A continuation line gets two rows at most: 46 characters on the first and 47 on the second, 93
  // of the 120. The other 27 are not shown.
  EXPECT_EQ(s.row_cp437(4), blanks(33) + counted(46));
  EXPECT_EQ(s.row_cp437(5), blanks(33) + counted(93).substr(46));
  EXPECT_EQ(s.row_text(22), "");  // the entry needs two rows: it waits for the next page
  expect_row(s, 23, {{1, rule(4), 3}, {48, rule(15), 3}});

  BrowserBoard next;
  next.add_file(kUploads, "W.ZIP", 100);
  next.write_listing(listing);
  next.run("\\e[C");
  expect_row(next.screen(), 3, {{2, "W.ZIP       ", 19}, {34, counted(47), 14}});
  // Of the 60 characters 47 fit beside the name, and the remaining 13 go to column 39 of the next
  // row.
  expect_row(next.screen(), 4, {{39, counted(60).substr(47) + " ", 14}});
  EXPECT_EQ(next.screen().row_text(5), " after");
}

TEST(BrowserScreen, LabelsOfFourteenCharactersFitWithinColumn79) {
  // The order is that of the checks below: moving, tagging, the count of tagged files, group and
  // area.
  BrowserBoard b({"Cursor keys 14", "Tag or untag 4", "Marked files: ", "File group 14c", "File area 14ch"});
  b.write_numbered_listing("eee");
  b.run("");
  const auto& s = b.screen();
  // The hot-key labels share what the fixed texts leave: seven characters each.
  expect_row(s, 24, {{1, " \xfa" "Cursorkeys\xfa ", 8}, {15, "Cursor  ", 9}, {23, "  \xfaSpace\xfa ", 8},
                     {33, "Tag or   ", 9}, {42, " \xfaX\xfa ", 8}, {47, "File gr ", 9},
                     {55, " \xfaY\xfa ", 8}, {60, "File ar ", 9}, {68, " \xfa-\xfa ", 8}, {73, "Quit", 9},
                     {77, blanks(4), 7}});
  expect_row(s, 23, {{59, "[ ", 3}, {61, "Marked files: ", 22}, {75, "  0 ", 23}, {79, "]\xc4", 3}});
  // The longer group label takes its room from the rule on its left: the block starts at column 58
  // instead of 66, and its bracket at column 79 still leaves one rule character.
  expect_row(s, 2, {{2, "[ ", 3}, {4, "File area 14ch 1", 4}, {20, ", ", 3}, {22, "New uploads ", 5},
                    {34, "]", 3}, {58, "[ ", 3}, {60, "File group 14c 001 ", 6}, {79, "]\xc4", 3}});
}

}  // namespace
}  // namespace browser_test
