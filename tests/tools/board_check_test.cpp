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

bool names(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(BoardCheck, NamesEveryPlantedFault) {
  testing_host::TempBoard board;
  EXPECT_TRUE(tools::check_board(board.dir()).empty());
  std::string error;
  ASSERT_EQ(tools::add_area(board.dir(), {"Gone", "C:\\FILES\\GONE\\", {}, 1, 0, false}, error), 2);
  board.write("c/files/utils/x.zip", "");
  ASSERT_EQ(tools::add_area(board.dir(), {"No listing", "C:\\FILES\\UTILS\\", "C:\\FILES\\UTILS\\NONE.BBS", 1, 0, false}, error), 3);
  host::FileIndexRecord unknown{};
  std::strcpy(unknown.name, "X.ZIP");
  host::set_tagged_area(unknown, 77);
  board.write("c/system/FILESIDX.PB", std::string(reinterpret_cast<const char*>(&unknown), sizeof unknown));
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
  EXPECT_EQ(problems.size(), 6u);
}

TEST(BoardCheck, TheDemoBoardPasses) {
  testing_host::TempBoard scratch;
  std::string error;
  ASSERT_TRUE(tools::write_demo_board(scratch.dir() / "demo", error)) << error;
  EXPECT_EQ(tools::check_board(scratch.dir() / "demo"), std::vector<std::string>{});
}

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
  EXPECT_EQ(result.skipped, 1);
  std::string bytes = board.read("c/system/FILESIDX.PB");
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
