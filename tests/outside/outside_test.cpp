/*
 * Runs the area listing and the two choosers on a small board, first by themselves and then from
 * within the file menu. set_up registers the modules and adds the areas, and start_in puts the
 * caller into an area and group, which has to happen before the run. The results are read back
 * from the listing file, the caller's record or the screen.
 */
#include <gtest/gtest.h>

#include "filemenu/file_menu.h"
#include "host/data.h"
#include "outside/outside.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

using testing_host::TestHost;

// A board with four areas in two groups, one of them beyond the caller's level.
void set_up(TestHost& t) {
  t.modules.add("__QMAR_L", outside::area_listing_main);
  t.modules.add("KALDORIN", outside::group_chooser_main);
  t.modules.add("KALDOMEX", outside::area_chooser_main);
  struct Area {
    const char *name, *folder;
    int group, level;
  };
  // The order gives the areas their numbers, which the tests use: Utilities is 2, Archivers 3,
  // Games 4 and Sysop only 5.
  for (Area a : {Area{"Utilities", "UTILS", 1, 0}, Area{"Archivers", "ARCHIVE", 1, 0}, Area{"Games", "GAMES", 2, 0},
                 Area{"Sysop only", "SYSOP", 1, 100}}) {
    std::string error;
    t.board.write(std::string("c/files/") + a.folder + "/FILES.BBS", "");
    tools::add_area(t.board.dir(), {a.name, std::string("C:\\FILES\\") + a.folder + "\\", {}, a.group, a.level, false}, error);
  }
  t.board.write("c/system/GROUPS.INI", "1 = Utilities and tools\n2 = Games\n");
}

void start_in(TestHost& t, int area, int group) {
  std::string error;
  tools::set_user(t.board.dir(), {t.user_name, {}, {}, {}, area, group}, error);
}

// Reads the global user record and not that of a given host, so it belongs right after the run it
// checks.
int field(std::size_t offset) { return host::user_get16(host::user, offset); }

class Outside : public ::testing::Test {
 protected:
  void SetUp() override { set_up(t); }
  TestHost t;
};

TEST_F(Outside, TheAreaListingHoldsEveryEntryWithItsContinuationLines) {
  t.board.write("c/files/UTILS/FILES.BBS",
                "; Utilities\r\n"
                "PKZ204G.EXE  [12] Archiver\r\n"
                " + self-extracting\r\n"
                "------------\r\n"
                " + after a separator: not the entry's\r\n"
                "ARJ241.EXE   Another archiver\r\n");
  start_in(t, 2, 1);
  t.run("__QMAR_L");
  // The dashes end the entry before them, so the "+" line that follows is dropped, as are the
  // dashes and the ";" line. An entry without a bracketed number gets [**], and 0xFC with the area
  // number in five digits goes before each description.
  EXPECT_EQ(t.board.read("c/quilmar.1"),
            "\n! \a[ Utilities \a]\n+\n"
            "PKZ204G.EXE  [12] \xfc" "00002 Archiver\n"
            " + self-extracting\n"
            "ARJ241.EXE   [**] \xfc" "00002 Another archiver\n"
            "\n! <<< Keine weiteren Dateien in diesem Bereich >>>\n");
}

TEST_F(Outside, AnAreaTheCallerMayNotUseListsNothing) {
  t.board.write("c/files/SYSOP/FILES.BBS", "SECRET.ZIP  Secret\r\n");
  start_in(t, 5, 1);
  t.run("__QMAR_L");
  // Just the end mark is written: even the header with the area's name is left out.
  EXPECT_EQ(t.board.read("c/quilmar.1"), "\n! <<< Keine weiteren Dateien in diesem Bereich >>>\n");
}

TEST_F(Outside, TheAreaChooserOffersTheGroupsUsableAreasAndTakesTheCursorOrANumber) {
  struct Case {
    const char* keys;
    int area;
  };
  // From area 2, Down and Enter take 3, Escape keeps 2, and a typed 3 picks the area by its
  // number. In the last case three Downs after one Up still end on 3, so the cursor stops at the
  // last area instead of going round to the first.
  for (const Case& c : {Case{"\\e[B\\r", 3}, Case{"\\e", 2}, Case{"3\\r", 3}, Case{"\\e[A\\e[B\\e[B\\e[B\\r", 3}}) {
    TestHost run;
    set_up(run);
    start_in(run, 2, 1);
    run.type(c.keys);
    run.run("KALDOMEX");
    EXPECT_EQ(field(host::kUserCurrentArea), c.area) << c.keys;
  }
  start_in(t, 2, 1);
  t.type("\\e");
  t.run("KALDOMEX");
  EXPECT_EQ(t.screen().row_cp437(1).find("Dateibereich w\x84hlen") != std::string::npos, true);  // a German board
  std::string page;
  // Only the rows between the heading and the bottom lines are gathered, so a name shown outside
  // the list does not count.
  for (int row = 3; row <= 22; ++row) page += t.screen().row_text(row) + "\n";
  EXPECT_NE(page.find("Utilities"), std::string::npos);
  EXPECT_NE(page.find("Archivers"), std::string::npos);
  EXPECT_EQ(page.find("Games"), std::string::npos);       // another group
  EXPECT_EQ(page.find("Sysop only"), std::string::npos);  // not the caller's
  EXPECT_EQ(t.screen().scrolled_lines(), 0);
}

TEST_F(Outside, TheGroupChooserNamesTheGroups) {
  start_in(t, 2, 1);
  t.type("\\e[B\\r");
  t.run("KALDORIN");
  EXPECT_EQ(field(host::kUserCurrentGroup), 2);
  EXPECT_NE(t.screen().row_text(3).find("Utilities and tools"), std::string::npos);
  EXPECT_NE(t.screen().row_text(4).find("Games"), std::string::npos);
}

}  // namespace

namespace {

TEST(OutsideInTheBrowser, XAndYRunTheChoosersAndShowTheChosenAreasListing) {
  struct Case {
    const char* keys;
    const char* header;
    const char* file;
  };
  // y: the area chooser alone; x: the group chooser first (group 2 holds only Games). The
  // header's label is the German board's.
  for (const Case& c : {Case{"y\\e[B\\r", "Bereich 3, Archivers", "ARJ.EXE"}, Case{"x\\e[B\\r\\r", "Bereich 4, Games", "DOOM.ZIP"}}) {
    TestHost t;
    set_up(t);
    t.modules.add("QUILMAR", filemenu::main_a);
    t.board.write("c/files/UTILS/FILES.BBS", "PKZ.EXE  [01] Zip\r\n");
    t.board.write("c/files/UTILS/PKZ.EXE", "x");
    t.board.write("c/files/ARCHIVE/FILES.BBS", "ARJ.EXE  [02] Arj\r\n");
    t.board.write("c/files/ARCHIVE/ARJ.EXE", "x");
    t.board.write("c/files/GAMES/FILES.BBS", "DOOM.ZIP [03] Doom\r\n");
    t.board.write("c/files/GAMES/DOOM.ZIP", "x");
    // The caller enters in area 1, but the argument "2" makes area 2 current, so after y a single
    // Down reaches 3. After x, Down and Enter take group 2, and the second Enter takes its only
    // area, 4.
    start_in(t, 1, 1);
    t.type(c.keys, 500, 500);
    t.run("QUILMAR", {"2"});
    EXPECT_NE(t.screen().row_text(2).find(c.header), std::string::npos) << c.keys << "\n" << t.screen().text();
    EXPECT_NE(t.screen().text().find(c.file), std::string::npos) << c.keys;
  }
}

}  // namespace
