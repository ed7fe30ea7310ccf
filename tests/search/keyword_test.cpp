// The keyword search: which entries a keyword lists, its two passes and its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/data.h"
#include "search/name_run.h"
#include "tests/search/search_host.h"

namespace {

using search_test::header;
using search_test::kEndKeyword;
using search_test::lines;
using search_test::repeat;
using search_test::SearchHost;

// Runs the keyword search on small boards and compares the listing, progress line, hits file and
// log with expected text. A scan of an area first records a name for each hit, and the entries of
// those names are then copied from the area listing, which is why hit counts and copied entries
// can differ. Most tests build a host, add areas, queue the keys and run the module, in that
// order. The expected listings consist of an area header, the copied entries and the end line,
// with no header where nothing was copied.
struct KeywordCase {
  const char* why;
  std::vector<std::string> listing;
  const char* keys;
  std::string copied;  // what follows the area header; "" for no header at all
  int hits;            // as the progress line shows it; 0 for no progress line
};

TEST(KeywordSearch, ListsEveryEntryWhoseLinesHoldTheKeyword) {
  // An entry is written with its name in a column of 13, then the bracketed part, the byte FC and
  // the area number in five digits; the first area added is number 2. The literal is split after
  // \xfc because the digits would otherwise be read as part of the hex escape.
  const std::string e1 = "A.ZIP        [01] \xfc" "00002 ", e2 = "A.ZIP        [02] \xfc" "00002 ";
  const std::string b = "B.ZIP        [03] \xfc" "00002 ";
  // Hits count pieces that hold the keyword, not its occurrences: " + key key" adds one. In the
  // piece-boundary case, 11 + 186 = 197 characters come before KEY, so K and E end the first piece
  // of 199 and Y begins the second. In the next case, 11 + 185 + 3 = 199 fills the first piece
  // exactly and " + key" opens the second as a continuation.
  const KeywordCase cases[] = {
      {"typed in lower case, found in any case", {"A.ZIP [01] Some KeyWord", "B.ZIP [03] none"}, "keyword\\r",
       e1 + "Some KeyWord\n", 1},
      {"three characters are enough", {"A.ZIP [01] a key"}, "KEY\\r", e1 + "a key\n", 1},
      {"a hit in a continuation line lists the entry with all of them",
       {"A.ZIP [01] a", " + first", " + has key", " + third", "B.ZIP [03] b"}, "key\\r",
       e1 + "a\n + first\n + has key\n + third\n", 1},
      {"three hits in one entry: counted thrice, written once", {"A.ZIP [01] key", " + key", " + key key"},
       "key\\r", e1 + "key\n + key\n + key key\n", 3},
      {"a hit in a comment or separator counts for the entry above",
       {"A.ZIP [01] a", "; key in a comment", "B.ZIP [03] b", "----- key -----"}, "key\\r",
       e1 + "a\n" + b + "b\n", 2},
      {"a hit above the first entry belongs to none", {"; key", " + key", "A.ZIP [01] a"}, "key\\r", "", 0},
      {"a keyword across the 199-character pieces is not found",
       {"A.ZIP [01] " + repeat("z", 186) + "KEY"}, "key\\r", "", 0},
      {"in a second piece that continues the entry, it is found",
       {"A.ZIP [01] " + repeat("abcd ", 37) + "abc" + " + key", "B.ZIP [03] b"}, "key\\r",
       e1 + repeat("abcd ", 5) + "abcd\n+" + repeat("abcd ", 31) + "abc + key\n", 1},
      {"the same name again after another is scanned again",
       {"A.ZIP [01] key", "B.ZIP [03] key", "A.ZIP [02] key"}, "key\\r",
       e1 + "key\n" + e2 + "key\n" + b + "key\n" + e1 + "key\n" + e2 + "key\n", 3},
      {"twice in a row: one name, both entries written once",
       {"A.ZIP [01] key", "A.ZIP [02] key", "B.ZIP [03] b"}, "key\\r", e1 + "key\n" + e2 + "key\n", 2},
      {"a name without extension lists the names it begins",
       {"README [01] key", "README.TXT [02] text", "READ.ME [03] no"}, "key\\r",
       "README       [01] \xfc" "00002 key\nREADME.TXT   [02] \xfc" "00002 text\n", 1},
      {"names are compared with the listing whatever their case", {"a.zip [01] lower key"}, "key\\r",
       "a.zip        [01] \xfc" "00002 lower key\n", 1},
      {"code page 437 letters are matched as typed", {"U.ZIP [01] M\x81LLER", "V.ZIP [01] m\x81ller"},
       "m\\x81ller\\r", "U.ZIP        [01] \xfc" "00002 M\x81LLER\nV.ZIP        [01] \xfc" "00002 m\x81ller\n", 2},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new host for each case keeps the area number at 2, as the expected entries require.
    SearchHost t;
    t.add_area("Main", "MAIN", lines(c.listing));
    t.type(c.keys, 500, 0);
    t.run("__QMAR_S");
    EXPECT_EQ(t.result(), (c.copied.empty() ? "" : header("Main") + c.copied) + kEndKeyword);
    // The count is looked for with a blank before it, so that 1 does not also match 11.
    std::string progress = t.screen().row_text(4);
    if (c.hits == 0) EXPECT_EQ(progress, "");
    else EXPECT_NE(progress.find(" " + std::to_string(c.hits) + " Dateien gefunden"), std::string::npos) << progress;
  }
}

TEST(KeywordSearch, ShowsItsScreenAndTheLastHit) {
  SearchHost t;
  // The first name has 20 characters. The progress line shows 15 of them, VERYLONGNAME123, and the
  // listing's name column 13, VERYLONGNAME1.
  t.add_area("Main", "MAIN", lines({"VERYLONGNAME1234.ZIP [01] key", "B.ZIP [03] key"}));
  t.type("key\\r", 500, 0);
  t.run("__QMAR_S");
  EXPECT_NE(t.output().find("\x1b[21;34H\x1b[0;1;37;44m"), std::string::npos);
  EXPECT_NE(t.output().find("\x1b[0m\x1b[2J\x1b[H\x1b[0;1mSuche nach dem Begriff \x1b[1;36mKEY \x1b[37m...\r\n\x1b[0;36m"
                            "\x1b[0m[ Abbrechen mit beliebiger Taste! ]\r\n"),
            std::string::npos);
  EXPECT_NE(t.output().find("\x1b[4;1H\x1b[0;1mVERYLONGNAME123      \x1b[36m1\x1b[0;26m Dateien gefunden\x1b[K\x1b[1A"),
            std::string::npos);
  EXPECT_EQ(t.screen().row_text(4), "B.ZIP                2 Dateien gefunden");
  // The entry's name, cut to 15 for the hits file, still begins the listing line.
  EXPECT_EQ(t.result(), header("Main") + "VERYLONGNAME1[01] \xfc" "00002 key\nB.ZIP        [03] \xfc" "00002 key\n" +
                            kEndKeyword);
}

// Four names more than one run holds force a second run in the same area. Each entry must still
// appear once, in order, under a single header.
TEST(KeywordSearch, MoreHitNamesThanARunHoldsAreEachWritten) {
  std::vector<std::string> listing;
  std::string copied;
  for (std::size_t i = 0; i < search::kRunNames + 4; ++i) {
    char name[16];
    // Each name has 10 characters, so it fits the buffer with its terminator and needs three
    // blanks to fill the column of 13.
    std::snprintf(name, sizeof name, "F%05zu.ZIP", i);
    listing.push_back(std::string(name) + " [01] key");
    copied += std::string(name) + "   [01] \xfc" "00002 key\n";  // the name in a column of 13
  }
  SearchHost t;
  t.add_area("Main", "MAIN", lines(listing));
  t.type("key\\r", 500, 0);
  t.run("__QMAR_S");
  EXPECT_EQ(t.result(), header("Main") + copied + kEndKeyword);
}

// Uses two boards because the hits file holds only the names of the area scanned last: a second
// area without hits empties it, so the names themselves are checked on a board with one area.
TEST(KeywordSearch, KeepsItsHitNamesInAFileOfTheNode) {
  SearchHost t;
  t.node = 4;
  t.add_area("Main", "MAIN", lines({"A.ZIP [01] key", " + key", "B.ZIP [03] key"}));
  t.add_area("Empty", "EMPTY", "");
  t.type("key\\r", 500, 0);
  t.run("__QMAR_S");
  EXPECT_EQ(t.board.read("c/FOUND.4"), "");  // the last area scanned had no hits
  EXPECT_FALSE(std::filesystem::exists(t.board.path("c/FOUND.TMP")));

  SearchHost one;
  one.node = 4;
  one.add_area("Main", "MAIN", lines({"A.ZIP [01] key", " + key", "B.ZIP [03] key"}));
  one.type("key\\r", 500, 0);
  one.run("__QMAR_S");
  // One line for each hit, so A.ZIP stands twice for its two matching lines. Repeats in a row are
  // merged only after this file, when the entries are copied.
  EXPECT_EQ(one.board.read("c/FOUND.4"), "A.ZIP\nA.ZIP\nB.ZIP\n");
}

TEST(KeywordSearch, AreasItMayNotOrCannotReadArePassedOver) {
  SearchHost t;
  // The first three areas added get the numbers 2, 3 and 4, hence 00004 in the one entry expected.
  // An area listing that cannot be opened is logged here and the search goes on, whereas the mask
  // search shows an error and ends.
  t.add_area("Locked", "LOCKED", lines({"A.ZIP [01] key"}), 100);
  t.add_area("Lost", "LOST", std::nullopt);
  t.add_area("Exempt", "EXEMPT", lines({"E.ZIP [01] key"}), 0, true);  // only the new-files search skips it
  t.type("key\\r", 500, 0);
  t.run("__QMAR_S");
  EXPECT_EQ(t.result(), header("Exempt") + "E.ZIP        [01] \xfc" "00004 key\n" + kEndKeyword);
  EXPECT_NE(t.log().find("C:\\FILES\\LOST\\FILES.BBS not found.\n"), std::string::npos) << t.log();
  EXPECT_EQ(t.output().find("Error!"), std::string::npos);
  EXPECT_EQ(t.output().find("Locked"), std::string::npos);
}

// Stopping by key differs from leaving at the prompt: the listing still gets its end line. The
// poll comes before the first line is searched, so no hit is recorded.
TEST(KeywordSearch, AKeyStopsTheSearchWithTheEndLine) {
  SearchHost t;
  t.add_area("Main", "MAIN", lines({"A.ZIP [01] key"}));
  t.type("key\\rx", 500, 0);  // the x waits when the first line is read
  t.run("__QMAR_S");
  EXPECT_EQ(t.result(), kEndKeyword);
  EXPECT_EQ(t.board.read("c/FOUND.1"), "");
}

TEST(KeywordSearch, EarlyExitsLeaveAnEmptyListingAndTheAreaAsItWas) {
  struct Case {
    const char* why;
    const char* keys;
    bool config;
  };
  for (const Case& c : {Case{"two characters", "ke\\r", true}, Case{"an empty line", "\\r", true},
                        Case{"no FILECFG.PRO", "key\\r", false}}) {
    SCOPED_TRACE(c.why);
    SearchHost t;
    t.add_area("Main", "MAIN", lines({"A.ZIP [01] key"}));
    // The area number is stored low byte first, so {1, 0} reads back as 1.
    t.edit_user(host::kUserCurrentArea, {1, 0});  // a scan would leave 2, the area searched
    if (!c.config) std::filesystem::remove(t.board.path("c/system/FILECFG.PRO"));
    // Old text shows that an early exit empties the listing and does not merely leave it
    // unwritten.
    t.board.write("c/quilmar.1", "left over");
    t.type(c.keys, 500, 0);
    t.run("__QMAR_S");
    EXPECT_EQ(t.result(), "");
    EXPECT_EQ(host::user_get16(t.stored_user().data(), host::kUserCurrentArea), 1);
  }
}

}  // namespace
