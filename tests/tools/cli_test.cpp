// The real programs, run as a sysop or a script runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/testhost/programs.h"
#include "tests/testhost/pty_program.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;


class Programs : public ::testing::Test {
 protected:
  testing_host::TempBoard scratch;  // a folder of its own; the board under test is made inside
  fs::path board = scratch.dir() / "B";
};

TEST_F(Programs, AFreshBoardRunsTheFileMenu) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r"}, scratch.dir());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("\x1b[0m", 0), 0u);
  EXPECT_NE(r.out.find("\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_EQ(read_file(board / "c/system/USERDOES.1"), "File Menu - Quilmar 1.6\n");
  EXPECT_NE(read_file(board / "quilmar.log").find("File Menu - Quilmar 1.6"), std::string::npos);
}

TEST_F(Programs, TheScreenOptionPrintsWhatTheCallerSees) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  fs::remove(board / "c/quilmar/QUILMAR.INI");
  testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r", "--screen"}, scratch.dir());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "Configuration file C:\\QUILMAR\\QUILMAR.INI not found! Press Enter!");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 24);
}

TEST_F(Programs, AMissingOrBrokenBoardStopsWithAMessage) {
  testing_host::ProgramRun missing = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r"}, scratch.dir());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("board.ini not found"), std::string::npos);
  EXPECT_TRUE(missing.out.empty());

  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  fs::remove_all(board / "c/system");
  testing_host::ProgramRun broken = run_program({QUILMAR_BIN, "--board", board}, scratch.dir());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("system_dir = C:\\SYSTEM\\: no such folder"), std::string::npos) << broken.err;

  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 1);  // never over a board
  EXPECT_EQ(run_program({QUILMAR_BIN, "--board", board, "--bogus"}, scratch.dir()).status, 2);
}

TEST_F(Programs, TheBoardToolSetsUpAreasAndCallers) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  testing_host::ProgramRun area = run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Utilities", "--dir", "C:\\FILES\\UTILS",
                  "--level", "20", "--group", "2"},
                 scratch.dir());
  EXPECT_EQ(area.out, "area 2: Utilities\n");
  EXPECT_EQ(fs::file_size(board / "c/system/FILECFG.PRO"), 2u * 266u);
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "user", board, "Jo Caller", "--area", "2", "--date-format", "mdy"},
                scratch.dir()).status, 0);
  EXPECT_EQ(fs::file_size(board / "users/jo_caller.usr"), 1024u);
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "user", board, "Jo", "--new-files-date", "31.13.99"}, scratch.dir()).status, 1);
  testing_host::ProgramRun show = run_program({QUILMAR_BOARD_BIN, "show", board}, scratch.dir());
  EXPECT_NE(show.out.find("system_dir = " + (fs::absolute(board) / "c/system").string() + "\n"), std::string::npos);
  for (const char* key : {"addon_dir = ", "screens_dir = ", "drive_c = ", "users_dir = ", "log = "}) {
    EXPECT_NE(show.out.find(key), std::string::npos) << key;
  }
}

}  // namespace

namespace {

// quilmar --local on a pseudo-terminal, as a sysop's console runs it; `cache` becomes its
// XDG_CACHE_HOME.
class Console : public testing_host::PtyProgram {
 public:
  Console(std::vector<std::string> options, const fs::path& cache)
      : PtyProgram(with_program(std::move(options)), {{"XDG_CACHE_HOME", cache.string()}}) {}

 private:
  static std::vector<std::string> with_program(std::vector<std::string> options) {
    options.insert(options.begin(), QUILMAR_BIN);
    return options;
  }
};

TEST_F(Programs, TheConsoleIsRawWhileRunningAndRestoredOnEveryExit) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  fs::remove(board / "c/quilmar/QUILMAR.INI");
  for (bool by_signal : {false, true}) {
    Console console({"--board", board.string(), "--local"}, scratch.dir());
    ASSERT_TRUE(console.wait_for("Press Enter!"));
    EXPECT_FALSE(console.echoing());
    if (by_signal) ::kill(console.pid(), SIGTERM);
    else console.type("\r");
    EXPECT_EQ(console.end(), 0);
    EXPECT_TRUE(console.echoing()) << (by_signal ? "after SIGTERM" : "after Enter");
  }
}

TEST_F(Programs, AUtf8ConsoleTypesAndSeesCodePage437Characters) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  Console console({"--board", board.string(), "--local", "--utf8", "--module", "__QMAR_S"}, scratch.dir());
  ASSERT_TRUE(console.wait_for("Keyword:"));
  console.type("\xc3\xa4rger");  // "ärger": the line input echoes it in upper case, ä as it is
  EXPECT_TRUE(console.wait_for("\xc3\xa4RGER"));
  console.type("\r");
  EXPECT_EQ(console.end(), 0);
}

TEST_F(Programs, TheDemoMakesItsBoardOnceAndShowsTheBrowser) {
  for (int run = 0; run < 2; ++run) {
    Console console({"--demo"}, scratch.dir());
    EXPECT_TRUE(console.wait_for("Kilobytes:")) << "run " << run;
    EXPECT_TRUE(console.wait_for("Archivers & compression"));
    console.type("-");
    EXPECT_EQ(console.end(), 0);
  }
  EXPECT_TRUE(fs::exists(scratch.dir() / "quilmar/demo/board.ini"));
}

}  // namespace
