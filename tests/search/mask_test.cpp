// The file-mask search: the index walk, its admission and its end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/data.h"
#include "search/name_run.h"
#include "tests/search/search_host.h"
#include "tools/board/board_setup.h"

namespace {

using search_test::header;
using search_test::kEndMask;
using search_test::lines;
using search_test::SearchHost;

// Drives the file-mask search through hand-made index records and compares the listing it writes.
// The search walks the records in order, drops those that do not fit the mask or whose area cannot
// be used, and scans the area's listing for each remaining name. The fixture supplies two areas
// and types the mask; each test sets its index before searching. This helper builds the expected
// form of an entry: the caller pads the name to 13 characters, and the area number is written in
// five digits.
std::string entry(const std::string& name_column, int area, const std::string& text) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", area);
  return name_column + "[01] \xfc" + number + " " + text + "\n";
}

// Both areas hold an A.ZIP with different text, so an expected entry also proves which area's
// listing was read. The areas get the numbers 2 and 3, which the expected entries use.
class MaskSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    main_area = t.add_area("Main", "MAIN", lines({"A.ZIP [01] main a", "B.ZIP [01] main b", "C.TXT [01] main c"}));
    other_area = t.add_area("Other", "OTHER", lines({"A.ZIP [01] other a", "X.ZIP [01] other x"}));
  }
  void search(const std::string& mask) {
    t.type(mask + "\\r", 500, 0);
    t.run("__QMAR_F");
  }
  SearchHost t;
  int main_area = 0, other_area = 0;
};

// Records are not sorted by area: the order Main, Other, Other, Main gives three headers, one for
// each change of area. C.TXT is left out because it does not fit the mask.
TEST_F(MaskSearch, FollowsTheIndexWithAHeaderEachTimeAnAreaResumes) {
  t.set_index({{"A.ZIP", main_area}, {"X.ZIP", other_area}, {"A.ZIP", other_area}, {"B.ZIP", main_area},
               {"C.TXT", main_area}});
  search("*.zip");  // typed in lower case, fits the upper-case index
  EXPECT_EQ(t.result(), header("Main") + entry("A.ZIP        ", 2, "main a") + header("Other") +
                            entry("X.ZIP        ", 3, "other x") + entry("A.ZIP        ", 3, "other a") +
                            header("Main") + entry("B.ZIP        ", 2, "main b") + kEndMask);
  EXPECT_NE(t.output().find("\x1b[20;34H\x1b[0;1;37;44m"), std::string::npos);
  EXPECT_NE(t.output().find("\x1b[0m\x1b[2J\x1b[H\x1b[1;36m*.ZIP \x1b[37m...\r\n\r\n\x1b[0;36m"), std::string::npos);
  EXPECT_EQ(t.screen().row_text(1), "*.ZIP ...");
  EXPECT_EQ(t.screen().row_text(3), "Main");
}

TEST_F(MaskSearch, PassesOverRecordsOfAreasItCannotUse) {
  int locked = t.add_area("Locked", "LOCKED", lines({"A.ZIP [01] locked"}), 100);
  std::string error;
  // The area is given Main's own listing, which holds A.ZIP, so an entry would appear if the area
  // were admitted. That leaves its directory setting as the reason it is passed over.
  tools::AreaSettings short_dir{"Short", "X", "C:\\FILES\\MAIN\\FILES.BBS", 0, 0, false};
  int short_area = tools::add_area(t.board.dir(), short_dir, error);
  // The first four records name areas that do not exist or cannot be used. Q.ZIP is in a usable
  // area whose listing lacks it, and B.ZIP shows that the walk goes on to the end.
  t.set_index({{"A.ZIP", 99}, {"A.ZIP", 0}, {"A.ZIP", locked}, {"A.ZIP", short_area}, {"Q.ZIP", other_area},
               {"B.ZIP", main_area}});
  search("*.*");
  EXPECT_EQ(t.result(), header("Main") + entry("B.ZIP        ", 2, "main b") + kEndMask);
  EXPECT_EQ(t.output().find("Locked"), std::string::npos);
  EXPECT_NE(t.output().find("\rOther\x1b[K"), std::string::npos);  // shown, though nothing was listed
}

// B.ZIP would match but comes after the failing record, so its absence shows that the walk
// stopped. The end line is still written.
TEST_F(MaskSearch, AnAreaListingThatCannotBeOpenedEndsTheSearch) {
  int lost = t.add_area("Lost", "LOST", std::nullopt);
  t.set_index({{"A.ZIP", main_area}, {"A.ZIP", lost}, {"B.ZIP", main_area}});
  search("*.ZIP");
  EXPECT_EQ(t.result(), header("Main") + entry("A.ZIP        ", 2, "main a") + kEndMask);
  EXPECT_EQ(t.screen().row_text(3), "LostError!");
}

TEST_F(MaskSearch, AnEmptyIndexOrAShortRecordEndsTheWalk) {
  // The length 13 is given because the text holds NULs: 5 characters of name and 8 NULs. The name
  // is in the listing, so the missing entry shows that the incomplete record was not used.
  for (const std::string& index : {std::string(), std::string("B.ZIP\0\0\0\0\0\0\0\0", 13)}) {
    SearchHost run;
    run.add_area("Main", "MAIN", lines({"B.ZIP [01] main b"}));
    run.board.write("c/system/FILESIDX.PB", index);
    run.type("*.*\\r", 500, 0);
    run.run("__QMAR_F");
    EXPECT_EQ(run.result(), kEndMask);
  }
}

TEST_F(MaskSearch, EarlyExitsLeaveAnEmptyListingAndTheAreaAsItWas) {
  // Index and area set here serve the search after the loop; the cases in the loop use hosts of
  // their own.
  t.set_index({{"A.ZIP", main_area}});
  t.edit_user(host::kUserCurrentArea, {3, 0});
  struct Case {
    const char* why;
    const char* keys;
    bool index;
  };
  for (const Case& c : {Case{"two characters", "A*\\r", true}, Case{"an empty line", "\\r", true},
                        Case{"no FILESIDX.PB", "*.*\\r", false}}) {
    SCOPED_TRACE(c.why);
    SearchHost run;
    run.add_area("Main", "MAIN", lines({"A.ZIP [01] main a"}));
    run.add_area("Other", "OTHER", lines({"B.ZIP [01] other b"}));  // area 3, where the caller is
    if (c.index) run.set_index({{"A.ZIP", 2}});
    else std::filesystem::remove(run.board.path("c/system/FILESIDX.PB"));
    run.edit_user(host::kUserCurrentArea, {3, 0});
    run.board.write("c/quilmar.1", "left over from an earlier search");
    run.type(c.keys, 500, 0);
    run.run("__QMAR_F");
    EXPECT_EQ(run.result(), "");
    EXPECT_EQ(host::user_get16(run.stored_user().data(), host::kUserCurrentArea), 3);
  }
  // The one record leads to area 2 while the caller is in area 3, so this search has to move the
  // current area and restore it.
  search("*.*");
  EXPECT_EQ(host::user_get16(t.stored_user().data(), host::kUserCurrentArea), 3);  // put back after matches
}

TEST_F(MaskSearch, WritesTheListingOfItsOwnNode) {
  t.node = 5;
  t.set_index({{"X.ZIP", other_area}});
  search("X.ZIP");
  EXPECT_EQ(t.board.read("c/quilmar.5"), header("Other") + entry("X.ZIP        ", 3, "other x") + kEndMask);
  EXPECT_FALSE(std::filesystem::exists(t.board.path("c/quilmar.1")));
}

// Unlike the keyword search, repeated names are not merged: each record causes its own scan, so
// A.ZIP is listed once per record. The header still appears once, although the names fill more
// than one run.
TEST_F(MaskSearch, MoreNamesOfOneAreaThanARunHoldsAreEachScanned) {
  std::vector<std::pair<std::string, int>> records(search::kRunNames + 3, {"A.ZIP", main_area});
  records.push_back({"B.ZIP", main_area});
  t.set_index(records);
  search("*.zip");
  std::string expected = header("Main");
  for (std::size_t i = 0; i < search::kRunNames + 3; ++i) expected += entry("A.ZIP        ", 2, "main a");
  EXPECT_EQ(t.result(), expected + entry("B.ZIP        ", 2, "main b") + kEndMask);
}

}  // namespace
