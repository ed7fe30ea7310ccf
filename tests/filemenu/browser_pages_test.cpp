// The browser's own screens: the help and a file's page, in both languages, on both kinds of
// terminal (BrowserBoard::run checks that neither scrolled), with archives made in the test.
#include <gtest/gtest.h>

#include <archive.h>

#include "tests/filemenu/browser_board.h"
#include "tests/testhost/archives.h"

namespace browser_test {
namespace {

// The settings file must hold "language = de", whose 13 characters are the ones replaced. Were it
// missing, find would give npos and replace would throw, so a test cannot go on in German by
// mistake. Callers do this before run, so that the browser starts with the changed file.
void use_english(BrowserBoard& b) {
  std::string ini = b.t.board.read("board.ini");
  b.t.board.write("board.ini", ini.replace(ini.find("language = de"), 13, "language = en"));
}

// The first row holding `text`, 0 when none.
int row_of(const BrowserBoard& b, const std::string& text) {
  // Rows count from 1, which leaves 0 free for "not found". Tests therefore assert that a row is
  // above 0 before they look at the rows below it.
  for (int row = 1; row <= 24; ++row) {
    if (b.screen().row_text(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// Nothing but the two rules reaches column 80, where an early-wrapping terminal moves on.
void expect_column_80_empty(const BrowserBoard& b) {
  for (int row = 1; row <= 24; ++row) {
    if (row == 2 || row == 23) continue;
    EXPECT_EQ(b.screen().cell(80, row).ch, U' ') << "row " << row;
  }
}

TEST(BrowserHelp, EveryKeyInTheMenuColoursInBothLanguages) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "de");
    BrowserBoard b;
    if (english) use_english(b);
    // 25 entries are more than the 20 list rows, so the help replaces a full page.
    b.write_numbered_listing(std::string(25, 'e'));
    b.run("\\e[B?");
    // Both titles are 21 characters long, so one offset serves both languages. find counts from 0:
    // offset 29 is column 30, which centres the title in 80 columns.
    EXPECT_EQ(b.screen().row_text(1).find(english ? "Keys of the file list" : "Tasten der Dateiliste"), 29u);
    EXPECT_EQ(b.screen().cell(40, 1).attribute, colour(2));
    EXPECT_TRUE(cells_are(b.screen(), 1, 2, "\xc4\xc4\xc4", colour(3)));
    EXPECT_TRUE(cells_are(b.screen(), 4, 4, english ? "Up, Down" : "Hoch, Runter", colour(8)));
    EXPECT_TRUE(cells_are(b.screen(), 26, 4, english ? "cursor one file up or down" : "Cursor eine Datei hoch", colour(9)));
    EXPECT_TRUE(cells_are(b.screen(), 4, 5, english ? "Right, PgDn" : "Rechts, Bild ab", colour(8)));
    EXPECT_TRUE(cells_are(b.screen(), 4, 7, english ? "Home, End" : "Pos1, Ende", colour(8)));
    EXPECT_TRUE(cells_are(b.screen(), 4, 16, "?, h, F1", colour(8)));
    // The literal is split after \x84 because the c that follows is a hex digit and would be read
    // as part of the escape. The same holds for \x81 in the last row's text.
    EXPECT_TRUE(cells_are(b.screen(), 26, 5, english ? "next page" : "n\x84" "chste Seite", colour(9)));
    // row_of gives 0 for a missing text, so a sum other than 0 means that one of the two
    // languages' lines is on the screen.
    EXPECT_NE(row_of(b, "search for new files") + row_of(b, "nach neuen Dateien suchen"), 0);
    EXPECT_TRUE(cells_are(b.screen(), 2, 24, english ? "Press any key" : "Zur\x81" "ck mit", colour(9)));
    expect_column_80_empty(b);
  }
}

// A listing of one entry in area 1 with `continuations` lines after it, and its file.
void one_entry(BrowserBoard& b, const std::string& name, int continuations = 1) {
  std::string listing = entry_line(name, "[03] ", kUploads, "The tool that does it all, and more");
  for (int i = 1; i <= continuations; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "+Line %02d of the description\n", i);
    listing += line;
  }
  b.write_listing(listing + entry_line("OTHER.TXT", "[01] ", kUploads, "Another file"));
  // OTHER.TXT alone gets its file here. The caller makes the one for `name`, since each test needs
  // different contents: a real archive, noise, a cut one or plain bytes.
  b.add_file(kUploads, "OTHER.TXT", 10);
}

// The description file is neither the first member nor free of leading blanks, so its place on the
// page and its indentation are both put to the test. "MZ program" is 10 bytes long, the size
// looked for in the list of contents.
const testing_host::Members kToolMembers = {
    {"README.TXT", "read me"}, {"FILE_ID.DIZ", "  THE TOOL 1.0\r\n  does it all\r\n"}, {"TOOL.EXE", "MZ program"}};

TEST(FilePage, AZipWithItsFileIdDizFirst) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "de");
    BrowserBoard b;
    if (english) use_english(b);
    // Date style 2 puts the day first with dots, which gives the 01.01.20 checked in the contents.
    b.set_user(2, 1);
    one_entry(b, "TOOL.ZIP", 2);
    testing_host::write_archive(b.t.board.path("c/files/uploads/TOOL.ZIP"), kToolMembers, ARCHIVE_FORMAT_ZIP);
    b.run("V");
    EXPECT_TRUE(cells_are(b.screen(), 3, 3, "Name:", colour(9)));
    EXPECT_TRUE(cells_are(b.screen(), 14, 3, "TOOL.ZIP", colour(10)));
    EXPECT_TRUE(cells_are(b.screen(), 14, 4, "1 New uploads", colour(5)));
    EXPECT_EQ(b.screen().row_text(4).find(english ? "Area:" : "Bereich:"), 2u);
    EXPECT_NE(b.screen().row_text(6).find(english ? " bytes" : " Bytes"), std::string::npos);
    EXPECT_TRUE(cells_are(b.screen(), 5, 9, "The tool that does it all, and more", colour(14)));
    EXPECT_TRUE(cells_are(b.screen(), 5, 10, "Line 01 of the description", colour(15)));
    EXPECT_TRUE(cells_are(b.screen(), 5, 11, "Line 02 of the description", colour(15)));
    // The two headings are looked up instead of being tied to fixed rows. What matters is their
    // order: below the listing's description, which ends on row 11, comes the text from the
    // archive, then the contents.
    int diz = row_of(b, "FILE_ID.DIZ:"), contents = row_of(b, english ? "Contents of the archive:" : "Inhalt des Archivs:");
    ASSERT_GT(diz, 11);
    EXPECT_TRUE(cells_are(b.screen(), 5, diz + 1, "  THE TOOL 1.0", colour(15)));
    EXPECT_TRUE(cells_are(b.screen(), 5, diz + 2, "  does it all", colour(15)));
    ASSERT_GT(contents, diz + 2);
    // The contents keep the order of the archive: README.TXT directly under the heading, TOOL.EXE
    // two rows further down.
    EXPECT_TRUE(cells_are(b.screen(), 5, contents + 1, "README.TXT", colour(16)));
    EXPECT_NE(b.screen().row_text(contents + 3).find("TOOL.EXE"), std::string::npos);
    EXPECT_NE(b.screen().row_text(contents + 3).find("        10 01.01.20"), std::string::npos);
    EXPECT_TRUE(cells_are(b.screen(), 2, 24, english ? "Press any key" : "Zur\x81" "ck mit", colour(9)));
    expect_column_80_empty(b);
  }
}

TEST(FilePage, AnLzhArchive) {
  BrowserBoard b;
  use_english(b);
  one_entry(b, "OLDTOOL.LZH");
  // The description is the last of the three members, yet its text must appear above the list of
  // contents, where it is still named in third place.
  testing_host::write_lha(b.t.board.path("c/files/uploads/OLDTOOL.LZH"),
                          {{"OLDTOOL.EXE", "MZ old"}, {"OLDTOOL.DOC", "how to"}, {"DESC.SDI", "Old tool, by LHarc"}});
  // The key i opens the same page that V opens in the other tests.
  b.run("i");
  int text = row_of(b, "DESC.SDI:"), contents = row_of(b, "Contents of the archive:");
  ASSERT_GT(text, 0);
  EXPECT_TRUE(cells_are(b.screen(), 5, text + 1, "Old tool, by LHarc", colour(15)));
  ASSERT_GT(contents, text);
  EXPECT_EQ(b.screen().row_text(contents + 1).find("OLDTOOL.EXE"), 4u);
  EXPECT_EQ(b.screen().row_text(contents + 2).find("OLDTOOL.DOC"), 4u);
  EXPECT_NE(b.screen().row_text(contents + 3).find("DESC.SDI"), std::string::npos);
  expect_column_80_empty(b);
}

TEST(FilePage, AnArchiveThatCannotBeReadGivesAClearLine) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;
  };
  // The length 10 is given because the bytes contain zeros. Built from the literal alone, the
  // string would end before the first zero, after three bytes.
  std::string arj = std::string("\x60\xea\x29\x00\x1e\x06\x01\x10\x00\x02", 10) + std::string(200, 'j');
  const Case cases[] = {
      {"OLD.ARJ", arj, "This kind of archive cannot be read here."},
      {"NOISE.ZIP", testing_host::random_bytes(3000, 9), "This kind of archive cannot be read here."},
      {"HUGE.ZIP", "", "The archive is too large to look inside (over 64 MB)."},  // 300 MB, sparse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrowserBoard b;
    use_english(b);
    one_entry(b, c.name);
    b.t.board.write(std::string("c/files/uploads/") + c.name, c.bytes);
    // Empty bytes mark the case about size. The file is grown to 300 << 20 = 314,572,800 bytes,
    // well over the limit of 64 MB, without that much data being built in memory or written.
    if (c.bytes.empty()) std::filesystem::resize_file(b.t.board.path(std::string("c/files/uploads/") + c.name), 300 << 20);
    b.run("V");
    int row = row_of(b, c.line);
    ASSERT_GT(row, 0) << b.screen().text();
    EXPECT_EQ(b.screen().cell(5, row).attribute, colour(13));
    // An archive that gives no member gets no heading either, so the message does not stand under
    // an empty list.
    EXPECT_EQ(row_of(b, "Contents of the archive:"), 0);
  }
}

TEST(FilePage, ADamagedArchiveShowsWhatCameBeforeTheDamage) {
  BrowserBoard b;
  one_entry(b, "CUT.TAR");
  testing_host::write_archive(b.t.board.path("whole.tar"), {{"A.TXT", testing_host::random_bytes(30000, 5)}, {"B.TXT", "b"}},
                              ARCHIVE_FORMAT_TAR_USTAR);
  // A tar header takes 512 bytes, so the first 600 hold the header of A.TXT and 88 bytes of its
  // 30,000. The filler after them ends the file long before the header of B.TXT would come. One
  // name can thus be listed before reading fails.
  b.t.board.write("c/files/uploads/CUT.TAR", b.t.board.read("whole.tar").substr(0, 600) + std::string(600, '\x55'));
  b.run("V");
  int contents = row_of(b, "Inhalt des Archivs:");
  ASSERT_GT(contents, 0);
  EXPECT_EQ(b.screen().row_text(contents + 1).find("A.TXT"), 4u);
  // The message follows directly after the one member that was read, in the row where B.TXT would
  // have stood.
  EXPECT_EQ(b.screen().row_text(contents + 2).find("Das Archiv ist besch"), 4u);
}

TEST(FilePage, ALongDescriptionIsShownPartByPartAndAKeyComesBack) {
  BrowserBoard b;
  use_english(b);
  one_entry(b, "LONG.TXT", 30);
  b.add_file(kUploads, "LONG.TXT", 2000);
  b.run("V");  // the first part
  EXPECT_EQ(b.screen().row_text(9).find("The tool that"), 4u);
  // The first part has rows 9 to 22 for the description: 14 rows, filled by the opening line and
  // continuations 1 to 13.
  EXPECT_EQ(b.screen().row_text(22).find("Line 13 of the description"), 4u);
  EXPECT_TRUE(cells_are(b.screen(), 2, 24, "Space or Enter: more, any other key: back", colour(9)));
  expect_column_80_empty(b);

  BrowserBoard more;
  use_english(more);
  one_entry(more, "LONG.TXT", 30);
  more.add_file(kUploads, "LONG.TXT", 2000);
  more.run("V ");  // the second part, the last
  // Later parts start at row 3, as the file's details are not repeated. Continuations 14 to 30 are
  // 17 lines and end on row 19, and with nothing left the prompt no longer offers more.
  EXPECT_EQ(more.screen().row_text(3).find("Line 14 of the description"), 4u);
  EXPECT_EQ(more.screen().row_text(19).find("Line 30 of the description"), 4u);
  EXPECT_TRUE(cells_are(more.screen(), 2, 24, "Press any key to go back", colour(9)));

  BrowserBoard back;
  one_entry(back, "LONG.TXT", 10);
  back.add_file(kUploads, "LONG.TXT", 2000);
  back.run("\\e[BVz");  // cursor on the second entry, its page, back
  EXPECT_TRUE(cells_are(back.screen(), 2, 3, "LONG.TXT    ", colour(10)));
  // The first entry is on row 3 and its ten continuations on rows 4 to 13, so OTHER.TXT is on row
  // 14. Colour 19 marks the name under the cursor and colour 10 any other, so the cursor is where
  // it was before the page opened.
  EXPECT_TRUE(cells_are(back.screen(), 2, 14, "OTHER.TXT   ", colour(19)));
}

}  // namespace
}  // namespace browser_test
