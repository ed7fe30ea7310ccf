#include <gtest/gtest.h>

#include "filemenu/file_menu.h"
#include "filemenu/menu_flow.h"
#include "host/data.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

using testing_host::TestHost;

// What the stand-in producers and choosers were given.
struct Ran {
  std::vector<std::string> modules;
  std::vector<int> areas;  // field 896 as each found it
};
Ran ran;

template <const char* Name>
int stand_in(int, char**) {
  ran.modules.push_back(Name);
  ran.areas.push_back(host::user_get16(host::user, host::kUserCurrentArea));
  return 0;
}
constexpr char kList[] = "__QMAR_L", kNew[] = "__QMAR_N", kGroups[] = "KALDORIN", kAreas[] = "KALDOMEX";

class FileMenuEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ran = {};
    t.modules.add("QUILMAR", filemenu::main_a);
    t.modules.add(kList, stand_in<kList>);
    t.modules.add(kNew, stand_in<kNew>);
    t.modules.add(kGroups, stand_in<kGroups>);
    t.modules.add(kAreas, stand_in<kAreas>);
    std::string error;
    // The loop relies on area 1 being there already: the first one added must get number 2. The
    // last is 12, so area 40 has no record.
    for (int area = 2; area <= 12; ++area) {
      tools::AreaSettings settings{"Area " + std::to_string(area), "C:\\FILES\\UPLOADS\\", {}, 1, 0, false};
      ASSERT_EQ(tools::add_area(t.board.dir(), settings, error), area) << error;
    }
  }
  void enter_with_area(int area) {
    std::string error;
    ASSERT_TRUE(tools::set_user(t.board.dir(), {t.user_name, {}, {}, {}, area, {}}, error)) << error;
  }
  int current_area() const { return host::user_get16(host::user, host::kUserCurrentArea); }
  TestHost t;
};

TEST_F(FileMenuEntry, AnnouncesItselfInTheNodeStatusAndTheLog) {
  t.node = 3;
  t.run("QUILMAR");
  EXPECT_EQ(t.board.read("c/system/USERDOES.3"), "File Menu - Quilmar 1.6\n");
  EXPECT_NE(t.log().find("node 3 Tester: File Menu - Quilmar 1.6\n"), std::string::npos);
}

TEST_F(FileMenuEntry, AMissingConfigurationIsReportedWithItsPathUntilEnter) {
  std::filesystem::remove(t.board.path("c/quilmar/QUILMAR.INI"));
  t.type("x\\r");
  t.run("QUILMAR");
  EXPECT_NE(t.output().find("\x1b[31mConfiguration file C:\\QUILMAR\\QUILMAR.INI not found! Press Enter!"),
            std::string::npos);
  EXPECT_EQ(t.waited_ms(), 1000);  // ended by the Enter, not by the "x"
  // The low four bits of the attribute are the foreground colour, where the red of ESC[31m is 4.
  EXPECT_EQ(t.screen().cell(1, 1).attribute & 0x0F, 0x04);
}

TEST_F(FileMenuEntry, ADigitArgumentListsThatAreaAndQuitPutsTheEntryAreaBack) {
  enter_with_area(3);
  t.run("QUILMAR", {"12"});
  EXPECT_EQ(ran.modules, std::vector<std::string>{kList});
  EXPECT_EQ(ran.areas, std::vector<int>{12});
  EXPECT_EQ(current_area(), 3);
  EXPECT_NE(t.output().find("\x1b[0m\x1b[2J"), std::string::npos);
}

TEST_F(FileMenuEntry, AnEntryAreaOfZeroComesBackAsOne) {
  enter_with_area(0);
  t.run("QUILMAR", {"5"});
  EXPECT_EQ(current_area(), 1);
}

TEST_F(FileMenuEntry, AnAreaWithoutARecordEndsTheModuleWithoutRestoring) {
  enter_with_area(3);
  t.run("QUILMAR", {"40"});
  EXPECT_EQ(current_area(), 40);
}

int drive_flow(int, char**) {
  filemenu::MenuRun run{};
  run.argument = "new";
  filemenu::announce(run);
  filemenu::dispatch(run);
  filemenu::area_change(run, 4, filemenu::Chooser::kGroupThenArea);
  filemenu::area_change(run, 6, filemenu::Chooser::kAreaOnly);
  filemenu::prepare_restart(run);
  ran.areas.push_back(host::user_get16(host::user, host::kUserCurrentArea));
  return 0;
}

TEST_F(FileMenuEntry, TheArgumentsProducerRunsFirstAndTheAreaListingEveryLaterTime) {
  t.modules.add("FLOW", drive_flow);
  t.run("FLOW");
  EXPECT_EQ(ran.modules, (std::vector<std::string>{kNew, kGroups, kAreas, kList, kAreas, kList}));
  // The area is set before the choosers run: the new-files producer finds 1, the next three
  // modules 4, the last two 6. The seventh value is drive_flow's own, back at the entry area 1.
  EXPECT_EQ(ran.areas, (std::vector<int>{1, 4, 4, 4, 6, 6, 1}));
}

}  // namespace
