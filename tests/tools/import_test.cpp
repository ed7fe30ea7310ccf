// quilmar-board import on real listings of the early 1990s (../shared/data/files_bbs) and on
// small fixtures of each dialect: the result is what the modules read as the authors meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "search/keyword/keyword.h"
#include "support/ascii_case.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"
#include "tools/board/listing_form.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;

// Tests the import in two ways. The parameterised test imports whole listings and proves by
// keyword searches that each description line can still be found; it takes its expectations from
// the original text, so the import is not measured against itself. The fixture tests import small
// listings and compare the result byte for byte, along with the kept originals, the refusals and
// the DOS names. Both run the real quilmar-board on a board made by init, where the added area is
// number 2; the keyword searches run inside the test process.
std::string without_blanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
  return text;
}

// The description text a line of the original carries, empty for lines that carry none.
std::string description_of(const tools::ListingLine& line) {
  if (line.form == tools::LineForm::kEntry) {
    std::string rest = tools::split_entry(line.text).rest;
    // Takes off a leading counter such as "[04]". Brackets later in the description stay, because
    // the first character that is not a blank must be the "[".
    std::size_t close = rest.find(']');
    if (rest.find_first_not_of(' ') != std::string::npos && rest[rest.find_first_not_of(' ')] == '[' && close != std::string::npos) {
      rest = rest.substr(close + 1);
    }
    return rest;
  }
  // Everything up to and including the first plus is dropped, so "\t+ more" gives " more".
  if (line.form == tools::LineForm::kContinuation) return line.text.substr(line.text.find('+') + 1);
  if (tools::is_dialect(line.form)) return line.description;
  return "";
}

// Words a caller could search a line by: runs of letters and digits of 3 to 26 characters,
// else the whole text when it is that long.
std::set<std::string> keywords_of(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  // The added blank closes the last word; without it a word at the very end of the text would be
  // lost.
  for (char c : text + " ") {
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // have where char is signed.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
      continue;
    }
    // Words are kept in capitals in a set, so "Disk" and "DISK" on one line count once.
    if (word.size() >= 3 && word.size() <= 26) words.insert(support::ascii_upper(word));
    word.clear();
  }
  // A text such as "A-B-C" has no run of three letters, but its five characters can be searched as
  // a whole. A backslash is ruled out because the word is later typed in a key string where "\\r"
  // is an escape.
  if (words.empty() && text.size() >= 3 && text.size() <= 26 && text.find('\\') == std::string::npos) words.insert(support::ascii_upper(text));
  return words;
}

// The result listing with the writer's line breaks undone: continuation pieces joined, blanks
// dropped, so that a line's text can be found whole.
std::string joined_result(std::string result) {
  // Joining comes before the blanks are dropped, since dropping them first would turn "\n +" into
  // "\n+" and join lines that are no continuation. For example "one\n+ two" becomes "one two" and
  // then "onetwo".
  for (std::size_t at; (at = result.find("\n+")) != std::string::npos;) result.erase(at, 2);
  return without_blanks(result);
}

// Runs one search in the test's own process, on a new board for each call, and returns the result
// listing. The listing and the area must be in place and the keys queued before the module runs,
// as nothing can be typed afterwards.
std::string keyword_search(const std::string& listing, const std::string& word) {
  testing_host::TestHost t;
  t.modules.add("__QMAR_S", search::keyword_main);
  t.board.write("c/files/real/FILES.BBS", listing);
  std::string error;
  tools::add_area(t.board.dir(), {"Real", "C:\\FILES\\REAL\\", {}, 1, 0, false}, error);
  t.type(word + "\\r", 500, 0);
  t.run("__QMAR_S");
  return t.board.read("c/quilmar.1");
}

class ImportRealListings : public ::testing::TestWithParam<const char*> {};

// Imports one listing with the real program, then works out from the original which words each
// description line can be found by, and searches the imported text until each searchable line has
// been checked once.
TEST_P(ImportRealListings, EveryDescriptionLineIsFoundByAKeywordSearchForAWordOfIt) {
  fs::path original = fs::path(QUILMAR_SOURCE_DIR) / ".." / "shared" / "data" / "files_bbs" / GetParam();
  // The listings lie outside the source folder, so a checkout without them skips the test and does
  // not fail it.
  if (!fs::exists(original)) GTEST_SKIP() << "no " << original;
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
  fs::create_directories(board / "c/files/real");
  fs::copy_file(original, board / "c/files/real/FILES.BBS");
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Real", "--dir", "C:\\FILES\\REAL"}, scratch.dir()).status, 0);
  testing_host::ProgramRun import = run_program({QUILMAR_BOARD_BIN, "import", board, "2"}, scratch.dir());
  ASSERT_EQ(import.status, 0) << import.err;
  const std::string imported = read_file(board / "c/files/real/FILES.BBS");
  // The original is kept beside the listing, unless it was in the modules' form already.
  if (imported != read_file(original)) {
    EXPECT_EQ(read_file(board / "c/files/real/FILES.BBS.orig"), read_file(original));
  } else {
    EXPECT_NE(import.out.find("nothing to change"), std::string::npos) << import.out;
  }
  testing_host::ProgramRun check = run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir());
  EXPECT_EQ(check.status, 0) << check.out;

  // Each description line, and the words that would find it; then as few searches as cover
  // every line, each checked for every line it covers.
  std::vector<std::pair<std::string, std::set<std::string>>> lines;
  int unsearchable = 0;
  for (const tools::ListingLine& line : tools::read_listing(read_file(original))) {
    std::string text = description_of(line);
    // Header lines, empty lines and entries without a description have nothing to search for and
    // are not counted as unsearchable.
    if (without_blanks(text).empty()) continue;
    std::set<std::string> words = keywords_of(text);
    if (words.empty()) ++unsearchable;
    else lines.emplace_back(without_blanks(text), words);
  }
  // Lines without a usable word are left out of the check below; the limit keeps that gap from
  // growing unnoticed.
  EXPECT_LE(unsearchable, 3);
  std::vector<bool> covered(lines.size());
  std::size_t left = lines.size(), searches = 0;
  // Each round takes the word found in the most lines still open. The loop must end, because an
  // open line has at least one word, so reach is never empty and the chosen word covers at least
  // one line.
  while (left) {
    std::map<std::string, int> reach;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!covered[i]) for (const std::string& w : lines[i].second) ++reach[w];
    }
    // On a tie max_element returns the first, and the map is sorted, so the same listing leads to
    // the same searches in each run.
    std::string word = std::max_element(reach.begin(), reach.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::string result = joined_result(keyword_search(imported, word));
    ++searches;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A line is checked in the first search whose word it contains and not again, even if later
      // words would also find it.
      if (covered[i] || !lines[i].second.count(word)) continue;
      covered[i] = true;
      --left;
      EXPECT_NE(result.find(lines[i].first), std::string::npos) << "\"" << lines[i].first << "\" not found searching " << word;
    }
  }
  // Without this, a listing from which no searchable line was read would pass with nothing
  // checked.
  EXPECT_GT(searches, 0u);
}

// Test names may not hold hyphens or dots, so the file name is cut at its first underscore:
// aminet, cpm, night and project. A listing added here needs a first part of its own, because the
// names must be unique.
INSTANTIATE_TEST_SUITE_P(FilesBbs, ImportRealListings,
                         ::testing::Values("aminet_amiga_cdrom-walnut_creek.bbs", "cpm_cdrom-walnut_creek-1994.bbs",
                                           "night_owl_7-1992.bbs", "project_gutenberg_cdrom-walnut_creek-1994.bbs"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('_')); });

}  // namespace

namespace {

// Gives each test a new board with an empty area 2 called Mixed, and no FILES.BBS in it until the
// test writes one or imports one.
class ImportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
    fs::create_directories(folder);
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Mixed", "--dir", "C:\\FILES\\MIXED"}, scratch.dir()).status, 0);
  }
  testing_host::ProgramRun import(std::vector<std::string> options) {
    std::vector<std::string> args{QUILMAR_BOARD_BIN, "import", board.string(), "2"};
    args.insert(args.end(), options.begin(), options.end());
    return run_program(args, scratch.dir());
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next program runs. Binary mode keeps line ends as given.
  void write_listing(const std::string& text) { std::ofstream(folder / "FILES.BBS", std::ios::binary) << text; }
  std::string listing() { return read_file(folder / "FILES.BBS"); }
  // The order of these three matters: members are initialised as declared, and board is built from
  // scratch, folder from board.
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
  fs::path folder = board / "c/files/mixed";
};

// One listing with each dialect in it. The bar line at the top and the tab-led line after the
// blank line have no entry to continue, and "1994" in the ZOO.EXE line tests that a number opening
// a description is not taken for a column.
constexpr const char* kMixed =
    "; Header comment\n"
    "                               | a bar line with no entry above\n"
    "PKZ204G.EXE  123,456  03-15-93  Archiver with columns\n"
    "             indented at the description column\n"
    "\t+ tab-led with a plus\n"
    "\ttab-led without one\n"
    "ARJ241.EXE   [04] 12/01/1994  Date column only\n"
    "                                | bar at column 32\n"
    "ZOO.EXE      1994 is a year, not a column\n"
    "\n"
    "\tA tab-led line after a blank line\n";

TEST_F(ImportFixture, EachDialectBecomesTheModulesFormAndColumnsGoOrStay) {
  struct Case {
    std::vector<std::string> options;
    const char* result;
  };
  const Case cases[] = {
      {{},
       "; Header comment\n"
       ";                                | a bar line with no entry above\n"
       "PKZ204G.EXE  Archiver with columns\n"
       "+ indented at the description column\n"
       "+ tab-led with a plus\n"
       "+ tab-led without one\n"
       "ARJ241.EXE   [04]  Date column only\n"
       "+ bar at column 32\n"
       "ZOO.EXE      1994 is a year, not a column\n"
       "\n"
       "; \tA tab-led line after a blank line\n"},
      {{"--keep-columns"},
       "; Header comment\n"
       ";                                | a bar line with no entry above\n"
       "PKZ204G.EXE  123,456  03-15-93  Archiver with columns\n"
       "+ indented at the description column\n"
       "+ tab-led with a plus\n"
       "+ tab-led without one\n"
       "ARJ241.EXE   [04] 12/01/1994  Date column only\n"
       "+ bar at column 32\n"
       "ZOO.EXE      1994 is a year, not a column\n"
       "\n"
       "; \tA tab-led line after a blank line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    // The original kept in the round before must go, or the dry run would seem to have written one
    // and the real run would keep its copy under another name.
    fs::remove(folder / "FILES.BBS.orig");
    write_listing(kMixed);
    std::vector<std::string> dry = c.options;
    dry.push_back("--dry-run");
    testing_host::ProgramRun preview = import(dry);
    EXPECT_EQ(preview.status, 0) << preview.err;
    // The fourth line of kMixed is the indented one: header, bar line, PKZ204G.EXE, then this.
    EXPECT_NE(preview.out.find("line 4: + indented at the description column\n"), std::string::npos) << preview.out;
    EXPECT_EQ(listing(), kMixed);  // a dry run writes nothing
    EXPECT_FALSE(fs::exists(folder / "FILES.BBS.orig"));
    testing_host::ProgramRun run = import(c.options);
    EXPECT_EQ(run.status, 0) << run.err;
    // The bar is the one under ARJ241.EXE; the indented line and the two tab-led ones belong to
    // PKZ204G.EXE.
    EXPECT_NE(run.out.find("4 continuation lines made \"+\" lines (1 \"|\", 1 indented, 2 tab-led)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 lines that continue no entry kept as comments"), std::string::npos) << run.out;
    EXPECT_EQ(listing(), c.result);
    EXPECT_EQ(read_file(folder / "FILES.BBS.orig"), kMixed);
  }
  // The form the modules read is left alone; an original kept is never overwritten.
  EXPECT_NE(import({"--keep-columns"}).out.find("nothing to change"), std::string::npos);
  // A listing that needs changing while FILES.BBS.orig already exists, so its original has to go
  // to FILES.BBS.orig.2.
  write_listing("NEW.ZIP  new\n\t+ again\n");
  EXPECT_EQ(import({}).status, 0);
  EXPECT_EQ(read_file(folder / "FILES.BBS.orig"), kMixed);
  EXPECT_EQ(read_file(folder / "FILES.BBS.orig.2"), "NEW.ZIP  new\n\t+ again\n");
  testing_host::ProgramRun check = run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir());
  // The kept originals lie in the area's folder without an entry, and check must not report them.
  EXPECT_EQ(check.out.find("FILES.BBS.orig"), std::string::npos) << check.out;
}

// With --from the text comes from another file, which must stay as it was, and CR LF line ends
// must survive. The refusals then cover an unknown area, a missing source and an unknown option.
TEST_F(ImportFixture, FromAnotherFileIntoAnAreaWithoutAListingAndRefusals) {
  std::ofstream(scratch.dir() / "other.bbs", std::ios::binary) << "A.ZIP  first\r\n\t+ more\r\n";
  testing_host::ProgramRun run = import({"--from", (scratch.dir() / "other.bbs").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(listing(), "A.ZIP  first\r\n+ more\r\n");
  EXPECT_FALSE(fs::exists(folder / "FILES.BBS.orig"));  // there was no listing to keep
  EXPECT_EQ(read_file(scratch.dir() / "other.bbs"), "A.ZIP  first\r\n\t+ more\r\n");
  EXPECT_EQ(run_program({QUILMAR_BOARD_BIN, "import", board, "9"}, scratch.dir()).status, 2);
  EXPECT_EQ(import({"--from", (scratch.dir() / "none.bbs").string()}).status, 2);
  EXPECT_EQ(import({"--bogus"}).status, 2);
  // None of the three refused runs may have touched the listing.
  EXPECT_EQ(listing(), "A.ZIP  first\r\n+ more\r\n");
}

TEST_F(ImportFixture, RenameGivesLongNamesADosNameAsAHardLinkAndAMap) {
  write_listing("linux-tools-2024.tar.gz  Tools, listed under the long name\r\n"
                "SHORT.ZIP    Short already\r\n");
  // The four files cover a long name that is listed, a long name that is not, a name that already
  // fits, and one with a blank in it.
  for (const char* name : {"linux-tools-2024.tar.gz", "linux-tools-2025.tar.gz", "SHORT.ZIP", "My Notes.txt"}) {
    std::ofstream(folder / name) << name;
  }
  // The dry run goes first, while no link exists, so that the next check can show that it made
  // none.
  EXPECT_EQ(import({"--dry-run", "--rename"}).status, 0);
  EXPECT_FALSE(fs::exists(folder / "LINUX-~1.GZ"));
  testing_host::ProgramRun run = import({"--rename"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The DOS name is made of the first six characters without blanks, in capitals, then a number
  // and the last extension: "My Notes.txt" gives MYNOTE~1.TXT. Both linux-tools names shorten to
  // LINUX-, so the second takes ~2.
  EXPECT_NE(run.out.find("linked LINUX-~1.GZ = linux-tools-2024.tar.gz\nlinked LINUX-~2.GZ = linux-tools-2025.tar.gz\n"
                         "linked MYNOTE~1.TXT = My Notes.txt\n"), std::string::npos) << run.out;
  // The listed entry only changes its name. Files that had no entry are added at the end, with the
  // long name as their description.
  EXPECT_EQ(listing(),
            "LINUX-~1.GZ  Tools, listed under the long name\r\n"
            "SHORT.ZIP    Short already\r\n"
            "LINUX-~2.GZ  linux-tools-2025.tar.gz\r\n"
            "MYNOTE~1.TXT My Notes.txt\r\n");
  // equivalent would also hold for a symbolic link, as it follows links; only together with the
  // next check does it prove a hard link.
  EXPECT_TRUE(fs::equivalent(folder / "LINUX-~1.GZ", folder / "linux-tools-2024.tar.gz"));
  EXPECT_FALSE(fs::is_symlink(folder / "LINUX-~1.GZ"));
  EXPECT_TRUE(fs::exists(folder / "linux-tools-2024.tar.gz"));  // never renamed
  // In the map "My Notes.txt" comes first, unlike in the printed output, so the two orders must
  // not be assumed equal.
  EXPECT_EQ(read_file(folder / "FILES.BBS.map"),
            "; DOS names given by quilmar-board import --rename: DOSNAME name on disk (a hard link)\n"
            "MYNOTE~1.TXT My Notes.txt\nLINUX-~1.GZ linux-tools-2024.tar.gz\nLINUX-~2.GZ linux-tools-2025.tar.gz\n");
  // Once named, the long names are no longer news to check, and a second run reuses the names.
  testing_host::ProgramRun check = run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir());
  EXPECT_EQ(check.out, "no problems found\n");
  EXPECT_NE(import({"--rename"}).out.find("nothing to change"), std::string::npos);
  // The file-mask search finds them by their DOS names.
  testing_host::ProgramRun mask = run_program({QUILMAR_BIN, "--board", board, "--keys", "LINUX*.*\\r", "--module", "__QMAR_F"}, scratch.dir());
  EXPECT_EQ(mask.status, 0);
  // The module leaves its result in the same file that keyword_search reads, under the board's c
  // folder.
  std::string found = read_file(board / "c/quilmar.1");
  EXPECT_NE(found.find("LINUX-~1.GZ"), std::string::npos) << found;
  EXPECT_NE(found.find("LINUX-~2.GZ"), std::string::npos) << found;
}

}  // namespace
