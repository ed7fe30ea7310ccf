// The real programs, run as a sysop or a script runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>

#include "tests/testhost/programs.h"
#include "tests/testhost/pty_program.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;


// Runs the two built programs as child processes and judges them by exit status, output and the
// files they leave behind. The fixture gives each test its own temporary folder and the path of a
// board in it that does not exist yet, so a test that needs a board first makes one with init or
// demo. Many sessions are scripted: --keys supplies the input and run_program collects the result
// once the program has ended. The Console tests further down hold a live session on a
// pseudo-terminal instead, waiting for text to appear before they type or send a signal.
class Programs : public ::testing::Test {
 protected:
  testing_host::TempBoard scratch;  // a folder of its own; the board under test is made inside
  // Must stay below scratch: members are initialized in declaration order, and this one calls
  // scratch.dir().
  fs::path board = scratch.dir() / "B";
};

TEST_F(Programs, AFreshBoardRunsTheFileMenu) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  // The literal holds a backslash and an r, so --keys receives the escape as text and not a
  // carriage return byte.
  testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r"}, scratch.dir());
  EXPECT_EQ(r.status, 0) << r.err;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(r.out.rfind("\x1b[0m", 0), 0u);
  EXPECT_NE(r.out.find("\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_EQ(read_file(board / "c/system/USERDOES.1"), "File Menu - Quilmar 1.6\n");
  EXPECT_NE(read_file(board / "quilmar.log").find("File Menu - Quilmar 1.6"), std::string::npos);
}

TEST_F(Programs, InitWritesAnEnglishBoardUnlessAskedForGerman) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* setting;  // the line board.ini gets
  };
  // A refused language must leave no board.ini at all, which the null setting of the last case
  // stands for.
  const Case cases[] = {{{}, 0, "\nlanguage = en\n"}, {{"--language", "de"}, 0, "\nlanguage = de\n"},
                        {{"--language", "en"}, 0, "\nlanguage = en\n"}, {{"--language", "fr"}, 2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    // init refuses a folder that already holds a board, so each case has to start without one.
    fs::remove_all(board);
    std::vector<std::string> args{QUILMAR_BOARD_BIN, "init", board};
    args.insert(args.end(), c.options.begin(), c.options.end());
    testing_host::ProgramRun r = run_program(args, scratch.dir());
    EXPECT_EQ(r.status, c.status) << r.err;
    // The newlines around the setting make it match a whole line of board.ini and not a part of a
    // longer one.
    if (c.setting) EXPECT_NE(read_file(board / "board.ini").find(c.setting), std::string::npos);
    else EXPECT_FALSE(fs::exists(board / "board.ini"));
  }
}

TEST_F(Programs, TheScreenOptionPrintsWhatTheCallerSees) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  // Without this file the menu stops at a known message, which gives the test a screen it can
  // predict.
  fs::remove(board / "c/quilmar/QUILMAR.INI");
  testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r", "--screen"}, scratch.dir());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "Configuration file C:\\QUILMAR\\QUILMAR.INI not found! Press Enter!");
  // One newline for each of the 24 screen rows, blank ones included.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 24);
}

TEST_F(Programs, TheScreenOptionWorksAfterTenMegabytesOfOutput) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "demo", board}, scratch.dir()).status, 0);
  // Each pair ends on the page it began on, so the last screen does not depend on how many pairs
  // were sent.
  auto keys = [](int pairs) {  // the next page and back, over and over
    std::string text;
    for (int i = 0; i < pairs; ++i) text += "\\e[C\\e[D";
    return text;
  };
  // Without --screen the output is the raw byte stream, whose size can be measured; with it, only
  // the final screen is printed.
  auto run = [&](int pairs, bool screen) {
    std::vector<std::string> args = {QUILMAR_BIN, "--board", board, "--user", "Demo Caller", "--keys", keys(pairs)};
    if (screen) args.push_back("--screen");
    args.push_back("5");  // the demo's largest area: more than one page
    return run_program(args, scratch.dir());
  };
  // Every pair sends the same bytes: what two pairs send more than one is the size of one.
  std::size_t one_pair = run(2, false).out.size() - run(1, false).out.size();
  constexpr int kPairs = 2600;
  // Guards the test's own premise: with 2600 pairs, one pair must send at least 3847 bytes to pass
  // ten million. If the pages ever shrink, this fails instead of the test quietly covering less.
  ASSERT_GT(one_pair * kPairs, 10'000'000u);
  testing_host::ProgramRun small = run(1, true), large = run(kPairs, true);
  EXPECT_EQ(large.status, 0) << large.err;
  // The short run is the reference: the same final page after far fewer bytes.
  EXPECT_EQ(large.out, small.out);
  EXPECT_NE(large.out.find("Area 5"), std::string::npos) << large.out;
}

TEST_F(Programs, AMissingOrBrokenBoardStopsWithAMessage) {
  // Nothing has been made at this path yet, so this has to run before the init below.
  testing_host::ProgramRun missing = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r"}, scratch.dir());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("board.ini not found"), std::string::npos);
  EXPECT_TRUE(missing.out.empty());

  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  // board.ini stays intact and now names a folder that is gone, so this reaches a later check than
  // the missing board above.
  fs::remove_all(board / "c/system");
  testing_host::ProgramRun broken = run_program({QUILMAR_BIN, "--board", board}, scratch.dir());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("system_dir = C:\\SYSTEM\\: no such folder"), std::string::npos) << broken.err;

  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 1);  // never over a board
  // The board is still broken here, so status 2 instead of 1 shows that the bad option is reported
  // ahead of the board's own fault.
  EXPECT_EQ(run_program({QUILMAR_BIN, "--board", board, "--bogus"}, scratch.dir()).status, 2);
}

TEST_F(Programs, TheBoardToolSetsUpAreasAndCallers) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  // The host folder behind C:\FILES\UTILS: drive C is the board's c folder, and the names below it
  // are lower case on disk.
  fs::create_directories(board / "c/files/utils");
  testing_host::ProgramRun area = run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Utilities", "--dir", "C:\\FILES\\UTILS",
                  "--level", "20", "--group", "2"},
                 scratch.dir());
  // The folder was given without a closing backslash and no listing was named; the tool adds the
  // first and derives FILES.BBS in that folder for the second.
  EXPECT_EQ(area.out.substr(0, area.out.find('\n')),
            "area 2: Utilities (group 2, level 20, folder C:\\FILES\\UTILS\\, listing C:\\FILES\\UTILS\\FILES.BBS)");
  // One record of 266 bytes for the area init made and one for the new area, 532 bytes together.
  EXPECT_EQ(fs::file_size(board / "c/system/FILECFG.PRO"), 2u * 266u);
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "user", board, "Jo Caller", "--area", "2", "--date-format", "mdy"},
                scratch.dir()).status, 0);
  // The record's file name is the caller's name in upper case with the space written as %20.
  EXPECT_EQ(fs::file_size(board / "users/JO%20CALLER.usr"), 1024u);
  // Neither 31 nor 13 can be a month, so the date is wrong in whichever order it is read.
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "user", board, "Jo", "--new-files-date", "31.13.99"}, scratch.dir()).status, 2);
  testing_host::ProgramRun show = run_program({QUILMAR_BOARD_BIN, "show", board}, scratch.dir());
  EXPECT_NE(show.out.find("system_dir = " + (fs::absolute(board) / "c/system").string() + "\n"), std::string::npos);
  for (const char* key : {"addon_dir = ", "screens_dir = ", "drive_c = ", "users_dir = ", "log = "}) {
    EXPECT_NE(show.out.find(key), std::string::npos) << key;
  }
}

TEST_F(Programs, BothProgramsTellTheirVersion) {
  EXPECT_EQ(run_program({QUILMAR_BIN, "--version"}, scratch.dir()).out, "quilmar " QUILMAR_VERSION "\n");
  // No board exists at that path, yet the version is still told with status 0.
  EXPECT_EQ(run_program({QUILMAR_BIN, "--board", "nowhere", "--version"}, scratch.dir()).status, 0);
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "--version"}, scratch.dir()).out, "quilmar-board " QUILMAR_VERSION "\n");
}

TEST_F(Programs, AnAreaAddedWithoutAGroupIsInGroupOneWhereBothChoosersShowIt) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  fs::create_directories(board / "c/files/tools");
  std::ofstream(board / "c/files/tools/FILES.BBS") << "";
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Sysop tools", "--dir", "C:\\FILES\\TOOLS"},
                        scratch.dir()).status, 0);
  // The whole output is compared, so a single complaint about the new area or its empty listing
  // would fail here.
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir()).out, "no problems found\n");
  testing_host::ProgramRun groups = run_program({QUILMAR_BIN, "--board", board, "--module", "KALDORIN", "--keys", "\\e", "--screen"}, scratch.dir());
  EXPECT_NE(groups.out.find("General files"), std::string::npos) << groups.out;  // a new board names its group
  // The area init made and the one added above are counted in the same group.
  EXPECT_NE(groups.out.find("2 areas"), std::string::npos) << groups.out;
  testing_host::ProgramRun areas = run_program({QUILMAR_BIN, "--board", board, "--module", "KALDOMEX", "--keys", "\\e", "--screen"}, scratch.dir());
  EXPECT_NE(areas.out.find("Sysop tools"), std::string::npos) << areas.out;

  std::string config = read_file(board / "c/system/FILECFG.PRO");
  // Records are 266 bytes long, so area 2 starts at offset 266 and its byte 247 is at offset 513
  // of the file.
  config[266 + 247] = 0;  // the group byte of area 2
  // The temporary stream closes at the end of this statement, so the changed file is complete
  // before check reads it.
  std::ofstream(board / "c/system/FILECFG.PRO", std::ios::binary) << config;
  testing_host::ProgramRun check = run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir());
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "FILECFG.PRO record 2: group 0: no chooser shows the area\n");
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
  // Static because it runs to build the base class's argument, before any part of the Console
  // object exists.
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
    // Waiting for the prompt makes sure the program has set up the terminal; looking at the echo
    // right after the start would race with it.
    ASSERT_TRUE(console.wait_for("Press Enter!"));
    EXPECT_FALSE(console.echoing());
    if (by_signal) ::kill(console.pid(), SIGTERM);
    else console.type("\r");
    // Status 0 is expected for SIGTERM too, so the program has to catch the signal and leave in
    // the ordinary way.
    EXPECT_EQ(console.end(), 0);
    EXPECT_TRUE(console.echoing()) << (by_signal ? "after SIGTERM" : "after Enter");
  }
}

TEST_F(Programs, AUtf8ConsoleTypesAndSeesCodePage437Characters) {
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  Console console({"--board", board.string(), "--local", "--utf8", "--module", "__QMAR_S"}, scratch.dir());
  ASSERT_TRUE(console.wait_for("Keyword:"));
  console.type("\xc3\xa4rger");  // "ärger": the line input echoes it in upper case, ä as it is
  // The character must come back as the two UTF-8 bytes it was typed as; its single code page 437
  // byte, 0x84, would not match.
  EXPECT_TRUE(console.wait_for("\xc3\xa4RGER"));
  console.type("\r");
  EXPECT_EQ(console.end(), 0);
}

TEST_F(Programs, TheDemoMakesItsBoardOnceAndShowsTheBrowser) {
  // The first pass has to make the board and the second has to start with it already there.
  for (int run = 0; run < 2; ++run) {
    Console console({"--demo"}, scratch.dir());
    EXPECT_TRUE(console.wait_for("Kilobytes:")) << "run " << run;
    EXPECT_TRUE(console.wait_for("Archivers & compression"));
    console.type("-");
    EXPECT_EQ(console.end(), 0);
  }
  // The scratch folder was passed as XDG_CACHE_HOME, so the demo's board lands below it.
  EXPECT_TRUE(fs::exists(scratch.dir() / "quilmar/demo/board.ini"));
}

}  // namespace
