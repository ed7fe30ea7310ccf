/*
 * Calls the board checker and the file index builder directly on scratch boards. The tests plant
 * files, listings and records, then compare what comes back: check_board() returns the problems
 * and fills an optional list of notes, while build_index() reports counts and skipped files and
 * writes FILESIDX.PB. add_area() returns the new area's number; a fresh board has one area, so the
 * first one added is 2, and the expected messages use these numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/records.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_check.h"
#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"
#include "tools/board/demo_board.h"

namespace {

// Looks for `text` anywhere in a problem, so a test need not spell out the whole message.
bool names(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(BoardCheck, NamesEveryPlantedFault) {
  testing_host::TempBoard board;
  // The fresh board must have no problems, so that those counted at the end come from the planted
  // faults alone.
  EXPECT_TRUE(tools::check_board(board.dir()).empty());
  std::string error;
  // The folder is never made, which gives two problems: the folder, and the listing FILES.BBS that
  // an empty listing path puts in it.
  ASSERT_EQ(tools::add_area(board.dir(), {"Gone", "C:\\FILES\\GONE\\", {}, 1, 0, false}, error), 2);
  // Writing the file also creates its folder, so area 3 lacks nothing but its listing.
  board.write("c/files/utils/x.zip", "");
  ASSERT_EQ(tools::add_area(board.dir(), {"No listing", "C:\\FILES\\UTILS\\", "C:\\FILES\\UTILS\\NONE.BBS", 1, 0, false}, error), 3);
  host::FileIndexRecord unknown{};
  std::strcpy(unknown.name, "X.ZIP");
  host::set_tagged_area(unknown, 77);
  // Replaces the whole index with one record, whose area 77 is beyond the board's three.
  board.write("c/system/FILESIDX.PB", std::string(reinterpret_cast<const char*>(&unknown), sizeof unknown));
  // Has to follow both add_area() calls: the three whole records come first, and the 100 spare
  // bytes then count as record 4.
  board.write("c/system/FILECFG.PRO", board.read("c/system/FILECFG.PRO") + std::string(100, 'x'));
  std::filesystem::remove(board.path("c/quilmar/QUILMAR.INI"));
  std::filesystem::create_directory(board.path("c/quilmar/QUILMAR.INI"));  // there, but no file

  auto problems = tools::check_board(board.dir());
  EXPECT_TRUE(names(problems, "FILECFG.PRO record 4: short record of 100 bytes")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(names(problems, "FILECFG.PRO record 2: file_dir C:\\FILES\\GONE\\: no such folder"));
  EXPECT_TRUE(names(problems, "FILECFG.PRO record 2: listing_path C:\\FILES\\GONE\\FILES.BBS: no such file"));
  EXPECT_TRUE(names(problems, "FILECFG.PRO record 3: listing_path C:\\FILES\\UTILS\\NONE.BBS: no such file"));
  EXPECT_TRUE(names(problems, "FILESIDX.PB record 1: area 77: no such area"));
  EXPECT_TRUE(names(problems, "QUILMAR.INI: missing or unreadable"));
  // Two problems from area 2 and one from each of the other four faults; a seventh would be a
  // false alarm.
  EXPECT_EQ(problems.size(), 6u);
}

TEST(BoardCheck, TheDemoBoardPassesWithItsOfflineFileANote) {
  testing_host::TempBoard scratch;
  std::string error;
  ASSERT_TRUE(tools::write_demo_board(scratch.dir() / "demo", error)) << error;
  std::vector<std::string> notes;
  // The offline file must come back as a note and leave the list of problems empty.
  EXPECT_EQ(tools::check_board(scratch.dir() / "demo", &notes), std::vector<std::string>{});
  ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(notes);
  EXPECT_NE(notes[0].find("C:\\FILES\\ARCHIVE\\FILES.BBS line 9: VIEW04.ARJ is not in C:\\FILES\\ARCHIVE\\ (shown as offline)"),
            std::string::npos) << notes[0];
}

TEST(BoardCheck, NamesEachListingLineTheModulesReadOtherwiseWithItsLine) {
  testing_host::TempBoard board;
  std::string error;
  board.write("c/files/mixed/FILES.BBS",
              " Header text above the first entry is an information line\r\n"  // 1: meant so
              "GOOD.ZIP     [01] A sound entry\r\n"                              // 2
              " + a sound continuation\r\n"                                      // 3
              "                               | bar at column 31\r\n"            // 4
              "                                | bar at column 32\r\n"           // 5
              "             text at the description column\r\n"                 // 6
              "\t+ tab-led continuation\r\n"                                     // 7
              "A-VERY-LONG-NAME.ZIP  Longer than twelve\r\n"                     // 8
              "TOOLONG12.ZI Nine before the dot\r\n"                            // 9
              "GONE.ZIP     Listed, not on disk\r\n"                             // 10
              "\x1a"
              "AFTER.ZIP    after the end of the text\r\n");
  // Matches GOOD.ZIP despite its lower case, so it gets no note. The next two files are on disk
  // but not listed.
  board.write("c/files/mixed/good.zip", "");
  board.write("c/files/mixed/extra.zip", "");
  board.write("c/files/mixed/linux-tools-2024.tar.gz", "");
  ASSERT_EQ(tools::add_area(board.dir(), {"Mixed", "C:\\FILES\\MIXED\\", {}, 1, 0, false}, error), 2);
  std::vector<std::string> notes;
  std::vector<std::string> problems = tools::check_board(board.dir(), &notes);
  const std::string at = "C:\\FILES\\MIXED\\FILES.BBS line ";
  // Compares the whole list, so order and wording count too. A-VERY-LONG-NAME.ZIP has 20
  // characters, over the limit of 12; TOOLONG12.ZI has exactly 12 and passes that limit, but its 9
  // characters before the dot break 8.3.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          at + "4: a \"|\" continuation line: the modules show it as an information line, not as the description above (quilmar-board import rewrites it)",
                          at + "5: a \"|\" continuation line: the modules show it as an information line, not as the description above (quilmar-board import rewrites it)",
                          at + "6: description text led by blanks: the modules show it as an information line, not as the description above (quilmar-board import rewrites it)",
                          at + "7: starts with a tab: the modules take it for the entry of a file that is not there (quilmar-board import rewrites it)",
                          at + "8: name A-VERY-LONG-NAME.ZIP is longer than 12 characters: it cannot be tagged or found by name",
                          at + "9: name TOOLONG12.ZI is no DOS name (longer than 8.3)",
                      }));
  EXPECT_EQ(notes, (std::vector<std::string>{
                       at + "8: A-VERY-LONG-NAME.ZIP is not in C:\\FILES\\MIXED\\ (shown as offline)",
                       at + "9: TOOLONG12.ZI is not in C:\\FILES\\MIXED\\ (shown as offline)",
                       at + "10: GONE.ZIP is not in C:\\FILES\\MIXED\\ (shown as offline)",
                       "area 2: C:\\FILES\\MIXED\\extra.zip: in no listing (quilmar-board describe adds it)",
                       "area 2: C:\\FILES\\MIXED\\linux-tools-2024.tar.gz: in no listing and no DOS name (longer than 12 characters; quilmar-board import --rename gives it one)",
                   }));
}

// The files are made out of order and in mixed case, so the result shows the builder's own
// sorting: by area, then by name, in capitals.
TEST(BoardIndex, UpperCase83NamesInAreaOrder) {
  testing_host::TempBoard board;
  std::string error;
  board.write("c/files/utils/zip.exe", "");
  board.write("c/files/utils/Arj.Exe", "");
  board.write("c/files/utils/a-long-name.tar.gz", "");
  board.write("c/files/uploads/new.txt", "");
  ASSERT_EQ(tools::add_area(board.dir(), {"Utilities", "C:\\FILES\\UTILS\\", {}, 1, 0, false}, error), 2);
  tools::IndexResult result;
  ASSERT_TRUE(tools::build_index(board.dir(), result, error)) << error;
  EXPECT_EQ(result.files, 3);
  // The name a-long-name.tar.gz has 18 characters; it is left out and reported, but the build
  // still succeeds.
  EXPECT_EQ(result.skipped, 1);
  EXPECT_EQ(result.skips, std::vector<std::string>{"area 2: C:\\FILES\\UTILS\\a-long-name.tar.gz: longer than 12 characters"});
  std::string bytes = board.read("c/system/FILESIDX.PB");
  // Asserted, not just expected, because the loop below reads three records without checking the
  // size again.
  ASSERT_EQ(bytes.size(), 3 * sizeof(host::FileIndexRecord));
  std::vector<std::pair<std::string, int>> records;
  for (std::size_t i = 0; i < 3; ++i) {
    host::FileIndexRecord r;
    std::memcpy(&r, bytes.data() + i * sizeof r, sizeof r);
    records.emplace_back(r.name, host::tagged_area(r));
  }
  EXPECT_EQ(records, (std::vector<std::pair<std::string, int>>{{"NEW.TXT", 1}, {"ARJ.EXE", 2}, {"ZIP.EXE", 2}}));
}

}  // namespace
