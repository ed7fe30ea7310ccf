// Searches started from the browser, end to end with the real quilmar on the demo board: the
// result is browsed, and its quit shows the area that was on screen, from its first page.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using testing_host::run_program;

struct SearchCase {
  const char* keys;     // the key and what the search asks for
  const char* in_result;
};

const SearchCase kSearches[] = {
    {"FDOOM*.LZH\\r", "DOOM38.LZH"},
    {"Schess\\r", "Chess with a strong engine"},
    {"n 010120\\r", "FIND03.RAR"},  // new since 2020
};

TEST(BrowserSearch, TheResultIsBrowsedAndItsQuitShowsTheAreaFromItsFirstPage) {
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "demo", board}, scratch.dir()).status, 0);
  auto screen = [&](const std::string& keys) {
    testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", keys, "--screen", "2"}, scratch.dir());
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  auto raw = [&](const std::string& keys) {
    return run_program({QUILMAR_BIN, "--board", board, "--keys", keys, "2"}, scratch.dir()).out;
  };
  // Area 2 on its second page, where the search key is pressed; and its first page.
  const std::string kPaged = "\\e[C", first_page = screen("z");
  ASSERT_NE(first_page.find("Archivers & compression"), std::string::npos);
  ASSERT_NE(screen(kPaged), first_page);

  for (const SearchCase& c : kSearches) {
    SCOPED_TRACE(c.keys);
    std::string result = screen(kPaged + c.keys + "\\e[B");  // the result, cursor moved on it
    EXPECT_NE(result.find(c.in_result), std::string::npos) << result;
    EXPECT_NE(result, first_page);
    EXPECT_EQ(screen(kPaged + c.keys + "\\e[Bq"), first_page);  // area 2 again, from its first page
    std::string out = raw(kPaged + c.keys + "qq");              // and there q quits as ever
    EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[2J\x1b[H")) << out.substr(out.size() > 200 ? out.size() - 200 : 0);
  }
}

TEST(BrowserSearch, AnAreaChosenInTheResultQuitsAsEver) {
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "demo", board}, scratch.dir()).status, 0);
  // The mask search, then Y and Enter on the chooser: area 1's listing; its quit ends the menu.
  testing_host::ProgramRun r = run_program({QUILMAR_BIN, "--board", board, "--keys", "FDOOM*.LZH\\ry\\rq", "2"}, scratch.dir());
  EXPECT_TRUE(r.out.ends_with("\x1b[0m\x1b[2J\x1b[H"));
}

}  // namespace
