// The real programs: a board made by quilmar-board, each search run headless by quilmar, and
// the result listing compared byte for byte with its golden file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/board/user_store.h"
#include "tests/search/order_board.h"
#include "tests/search/search_host.h"
#include "tests/testhost/programs.h"
#include "tools/board/board_setup.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;


// Runs the built programs as separate processes against a board made anew for each test. The
// fixture's setup initialises the board, creates file folders, adds the areas and writes their
// files, and a failed step there ends the test before its body. A search then runs one module on
// node 3 with scripted keys, and the tests read what it left on disk: the listing, the hits file,
// the log and the user record. Runs within one test share the board, so later ones see what
// earlier ones changed.
class EndToEnd : public ::testing::Test {
 protected:
  // The language is fixed at construction because the setup step already passes it to init.
  explicit EndToEnd(const char* language = "de") : language_(language) {}
  void SetUp() override {
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board, "--language", language_}, scratch.dir()).status, 0);
    // These must exist before the areas are added, since add-area turns down an area whose folder
    // is missing.
    for (const char* folder : {"main", "sysop", "cdrom", "unix"}) fs::create_directories(board / "c/files" / folder);
    for (const search_test::OrderArea& area : search_test::order_areas()) {
      std::vector<std::string> args{QUILMAR_BOARD_BIN, "add-area", board, "--name", area.name, "--dir", area.dir,
                                    "--level", std::to_string(area.level)};
      if (!area.listing.empty()) args.insert(args.end(), {"--listing", area.listing});
      if (area.no_new_scan) args.push_back("--no-new-scan");
      // Status 2 leads to a second try through the library call, whose bool is turned into 0 or 1
      // so that the one assertion below covers both ways of adding an area.
      int status = run_program(args, scratch.dir()).status;
      std::string error;
      // add-area refuses the areas without a folder that this board holds on purpose.
      if (status == 2) status = tools::add_area(board, {area.name, area.dir, area.listing.empty() ? std::nullopt : std::optional(area.listing), 1, area.level, area.no_new_scan}, error) ? 0 : 1;
      ASSERT_EQ(status, 0) << area.name;
    }
    search_test::write_order_files(board);
  }
  // Escapes in the keys, such as \r, are passed on as two characters, a backslash and a letter.
  // Node 3 is why the tests look for quilmar.3 and FOUND.3.
  testing_host::ProgramRun search(const std::string& module, const std::string& keys) {
    return run_program({QUILMAR_BIN, "--board", board, "--node", "3", "--keys", keys, "--module", module}, scratch.dir());
  }
  testing_host::TempBoard scratch;  // a folder of its own; the board under test is made inside
  // Has to stay below scratch: members are initialised in order of declaration, and this path is
  // built from the scratch folder.
  fs::path board = scratch.dir() / "B";

 private:
  // Only the pointer is kept, so the text passed in must outlive the fixture; string literals do.
  const char* language_;
};

class EnglishEndToEnd : public EndToEnd {
 protected:
  EnglishEndToEnd() : EndToEnd("en") {}
};

// The checks after the loop rest on what all the runs together left on the board, so they cannot
// move into it.
TEST_F(EndToEnd, EachSearchWritesTheGoldenListingOfTheOrderBoard) {
  for (const search_test::OrderRun& r : search_test::kOrderRuns) {
    SCOPED_TRACE(r.module);
    testing_host::ProgramRun outcome = search(r.module, r.keys);
    EXPECT_EQ(outcome.status, 0);
    std::string expected = read_file(search_test::source_dir() / "tests/search/golden" / r.golden);
    // An empty golden text would also match a run that wrote nothing, so the test stops here
    // instead of comparing.
    ASSERT_FALSE(expected.empty()) << r.golden;
    EXPECT_EQ(read_file(board / "c/quilmar.3"), expected);
    // The lost listing: the new-files and mask searches say so, the keyword search logs it.
    EXPECT_EQ(outcome.out.find("Lost listing\x1b[KError!") != std::string::npos, std::string(r.module) != "__QMAR_S");
  }
  EXPECT_NE(read_file(board / "quilmar.log").find("node 3 Sysop: C:\\FILES\\LOST\\NOWHERE.BBS not found.\n"), std::string::npos);
  EXPECT_EQ(read_file(board / "c/FOUND.3"), "ZETA.ZIP\nETA.ZIP\n");  // the last area's hits

  runtime::UserRecord user{};
  ASSERT_TRUE(runtime::UserStore(board / "users").load("Sysop", user));
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  // The date is stored as day, month and two-digit year. tm_mon counts from 0 and tm_year from
  // 1900, so February 2024 is held as 1 and 124 and compared as 2 and 24.
  EXPECT_EQ(user[host::kUserNewFilesDate], today.tm_mday);
  EXPECT_EQ(user[host::kUserNewFilesDate + 1], today.tm_mon + 1);
  EXPECT_EQ(user[host::kUserNewFilesDate + 2], today.tm_year % 100);
}

// On an English board the listing is the golden one but for its end line, and the search
// screens say nothing in German.
TEST_F(EnglishEndToEnd, EachSearchWritesTheGoldenListingWithItsEndLineInEnglish) {
  // Paired with the order runs by index: a run added or moved there needs the same change here.
  const std::pair<std::string, std::string> end_lines[] = {
      {search_test::kEndNewFiles, "\n! <<< No more new files found >>>\n"},
      {search_test::kEndKeyword, "\n! <<< No more matching files found >>>\n"},
      {search_test::kEndMask, "\n! <<< No more files matched the file mask >>>\n"}};
  for (std::size_t i = 0; i < std::size(search_test::kOrderRuns); ++i) {
    const search_test::OrderRun& r = search_test::kOrderRuns[i];
    SCOPED_TRACE(r.module);
    testing_host::ProgramRun outcome = search(r.module, r.keys);
    EXPECT_EQ(outcome.status, 0);
    std::string expected = read_file(search_test::source_dir() / "tests/search/golden" / r.golden);
    const auto& [german, english] = end_lines[i];
    // Guards the unsigned subtraction below, which would wrap if the golden text were shorter than
    // its end line.
    ASSERT_GT(expected.size(), german.size());
    ASSERT_EQ(expected.substr(expected.size() - german.size()), german);
    // Only the tail is swapped, so all text before the end line must be the same on a German and
    // an English board.
    expected.replace(expected.size() - german.size(), german.size(), english);
    EXPECT_EQ(read_file(board / "c/quilmar.3"), expected);
    for (const char* word : {"Suche", "Dateien", "Abbruch", "Abbrechen", "TT.MM.JJ"}) {
      EXPECT_EQ(outcome.out.find(word), std::string::npos) << word;
    }
  }
}

// Covers leaving at the prompt and input that is turned down, such as the two characters of "ke"
// where a keyword needs three.
TEST_F(EndToEnd, EarlyExitsLeaveAZeroByteListing) {
  const std::pair<const char*, const char*> exits[] = {
      {"__QMAR_N", "\\e"}, {"__QMAR_N", "-"}, {"__QMAR_N", " 0103\\r"}, {"__QMAR_N", " 320324\\r"},
      {"__QMAR_S", "ke\\r"}, {"__QMAR_F", "a*\\r"},
  };
  for (const auto& [module, keys] : exits) {
    SCOPED_TRACE(std::string(module) + " " + keys);
    // Old text makes a zero size proof that the run emptied the file. The unnamed stream closes at
    // the end of this statement, so the text is on disk before the program starts.
    std::ofstream(board / "c/quilmar.3") << "left over";
    EXPECT_EQ(search(module, keys).status, 0);
    EXPECT_TRUE(fs::exists(board / "c/quilmar.3"));
    EXPECT_EQ(fs::file_size(board / "c/quilmar.3"), 0u);
  }
  // Removed only now because the runs above need a complete board. With both files gone, even
  // input of full length must leave an empty listing.
  fs::remove(board / "c/system/FILECFG.PRO");
  fs::remove(board / "c/system/FILESIDX.PB");
  for (const auto& [module, keys] : {std::pair{"__QMAR_S", "key\\r"}, {"__QMAR_F", "*.*\\r"}}) {
    std::ofstream(board / "c/quilmar.3") << "left over";
    search(module, keys);
    EXPECT_EQ(fs::file_size(board / "c/quilmar.3"), 0u) << module;
  }
}

}  // namespace
