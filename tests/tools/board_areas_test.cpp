// quilmar-board's area, caller and group commands, run as a sysop runs them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "host/records.h"
#include "runtime/board/user_store.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;

// Gives each test a board of its own in the subfolder B of a temporary directory, made by the
// tool's own init. tool() runs the real program as a separate process, and the tests then compare
// its exit status, its messages and the files it left on disk.
class BoardAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tool({"init"}).status, 0);
    // Empty files are enough, as the tests look at names and counts. The listings are not counted
    // as files: adding the utils area reports 2 files, a.zip and b.zip.
    for (const char* file : {"c/files/utils/FILES.BBS", "c/files/utils/a.zip", "c/files/utils/b.zip",
                             "c/files/games/FILES.BBS", "c/files/games/x.zip"}) {
      write(file, "");
    }
  }
  testing_host::ProgramRun tool(std::vector<std::string> args) {
    // The board goes in after the command, then the program in front: {"areas"} becomes program,
    // "areas", board. The order matters, as position 1 is counted before the program's path is
    // there; min() keeps an empty list within bounds.
    args.insert(args.begin() + std::min<std::size_t>(1, args.size()), board.string());
    args.insert(args.begin(), QUILMAR_BOARD_BIN);
    return run_program(args, scratch.dir());
  }
  void write(const std::string& relative, const std::string& bytes) { scratch.write("B/" + relative, bytes); }
  // Every file the commands may write, with its bytes.
  std::map<std::string, std::string> board_files() {
    // Keyed by path, so a file that was added, removed or changed makes two snapshots differ.
    // Folders are not recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(board)) {
      if (entry.is_regular_file()) files[entry.path().string()] = read_file(entry.path());
    }
    return files;
  }
  std::vector<std::pair<std::string, int>> index() {
    std::string bytes = read_file(board / "c/system/FILESIDX.PB");
    std::vector<std::pair<std::string, int>> records;
    // The bound stops before a partial record at the end, so no copy reads past the bytes.
    for (std::size_t at = 0; at + sizeof(host::FileIndexRecord) <= bytes.size(); at += sizeof(host::FileIndexRecord)) {
      host::FileIndexRecord r;
      // Copied out because the bytes of a string need not be aligned for the record.
      std::memcpy(&r, bytes.data() + at, sizeof r);
      records.emplace_back(r.name, host::tagged_area(r));
    }
    return records;
  }
  // Must stay declared before `board`, whose initializer calls scratch.dir().
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
};

// The rows share one board and run in order, so each builds on those above it. "the board has 3"
// holds because init made area 1, two add-area rows succeeded and the refused ones added nothing.
// A new row that changes the board can alter what later rows must say.
TEST_F(BoardAreas, EachCommandSaysWhatItDidAndRefusesBadValuesWritingNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard output when done, standard error when not
  };
  // Refused values sit outside the stated limits: level 70000 is above 65535, groups 0 and 300 are
  // outside 1 to 255, and a name of 51 characters is one over 50. Without --renumber, removing
  // area 2 leaves area 3 its number, and the later rows check that the blank record can be neither
  // removed again, edited nor given to a caller.
  const Case cases[] = {
      {{"add-area", "--name", "Utilities", "--dir", "C:\\FILES\\UTILS"}, 0,
       "area 2: Utilities (group 1, level 0, folder C:\\FILES\\UTILS\\, listing C:\\FILES\\UTILS\\FILES.BBS)\n"
       "file index rebuilt: 2 files\n"},
      {{"add-area", "--name", "Games", "--dir", "c/files/games/", "--group", "2"}, 0, "area 3: Games (group 2,"},
      {{"add-area", "--name", "Nowhere", "--dir", "C:\\FILES\\NOWHERE"}, 2, "folder C:\\FILES\\NOWHERE\\: no such folder"},
      {{"add-area", "--name", "Deep", "--dir", "C:\\FILES\\UTILS", "--listing", "C:\\NO\\FILES.BBS"}, 2,
       "listing C:\\NO\\FILES.BBS: its folder does not exist"},
      {{"add-area", "--name", "High", "--dir", "C:\\FILES\\UTILS", "--level", "70000"}, 2, "--level needs a number from 0 to 65535"},
      {{"add-area", "--name", "None", "--dir", "C:\\FILES\\UTILS", "--group", "0"}, 2, "group 0: groups are 1 to 255"},
      {{"edit-area", "9", "--name", "X"}, 2, "area 9: no such area (the board has 3)"},
      {{"edit-area", "2", "--dir", "C:\\FILES\\NOWHERE"}, 2, "no such folder"},
      {{"edit-area", "2", "--level", "99999"}, 2, "--level needs a number"},
      {{"edit-area", "2", "--group", "300"}, 2, "group 300: groups are 1 to 255"},
      {{"edit-area", "2", "--name", "Tools", "--level", "20", "--no-new-scan"}, 0,
       "changed area 2: Tools (group 1, level 20, folder C:\\FILES\\UTILS\\, listing C:\\FILES\\UTILS\\FILES.BBS, "
       "left out of the new-files search)\n"},
      {{"areas"}, 0, "   2     1    20     2  Tools (no new-files scan)\n                        C:\\FILES\\UTILS\\\n"},
      {{"user", "Jo Caller", "--area", "99"}, 2, "area 99: no such area"},
      {{"user", "Jo Caller", "--group", "0"}, 2, "group 0: groups are 1 to 255"},
      {{"user", "Jo Caller", "--new-files-date", "31.13.99"}, 2, "is not DD.MM.YY"},
      {{"user", "Jo Caller", "--area", "3", "--new-files-date", "01.02.95"}, 0,
       "caller Jo Caller created: level 10, area 3, group 1, new files since 01.02.95, dates dmy, 0 tagged\n"},
      {{"user", "Jo Caller", "--level", "20"}, 0, "caller Jo Caller changed: level 20, area 3,"},
      {{"users"}, 0, "Jo Caller: level 20, area 3, group 1"},
      {{"groups", "2", "Games and fun"}, 0, "group 2 is now named \"Games and fun\"\n"},
      {{"groups", "0", "Nothing"}, 2, "groups are 1 to 255"},
      {{"groups", "3", std::string(51, 'x')}, 2, "a group name is 1 to 50 characters"},
      {{"groups"}, 0, "group  areas  name\n    1      2  General files\n    2      1  Games and fun\n"},
      {{"remove-area", "9"}, 2, "area 9: no such area"},
      {{"remove-area", "2"}, 0,
       "area 2 (Tools) removed; its record is left blank, so no other area's number moves\nfile index rebuilt: 1 file\n"},
      {{"remove-area", "2"}, 2, "area 2: already removed"},
      {{"edit-area", "2", "--name", "Back"}, 2, "area 2: removed"},
      {{"user", "Jo Caller", "--area", "2"}, 2, "area 2: no such area"},
      {{"areas"}, 0, "   2  (removed)\n   3     2     0     1  Games\n"},
      {{"show"}, 0, "area 1 = New uploads (C:\\FILES\\UPLOADS\\)\narea 2 = (removed)\narea 3 = Games (c/files/games/)\n"},
  };
  for (const Case& c : cases) {
    // Failures in the loop all point to the same lines; the arguments in the trace tell which row
    // it was.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Taken anew for each row, since the rows that succeed change the files.
    auto before = board_files();
    testing_host::ProgramRun run = tool(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The status picks the stream, so a refusal printed on standard output would fail here even
    // with the right words.
    EXPECT_NE((c.status ? run.err : run.out).find(c.says), std::string::npos) << run.out << run.err;
    // Only refusals must leave the files untouched.
    if (c.status) {
      EXPECT_EQ(board_files(), before);
    }
  }
  // The removed area's files left the index; the area after it kept its number.
  EXPECT_EQ(index(), (std::vector<std::pair<std::string, int>>{{"X.ZIP", 3}}));
  // Three records of 266 bytes, 798 in all: the removed area still takes up its place in the file.
  EXPECT_EQ(fs::file_size(board / "c/system/FILECFG.PRO"), 3u * 266u);
  EXPECT_EQ(read_file(board / "c/system/GROUPS.INI").find("2 = Games and fun\n") != std::string::npos, true);
  // Neither chooser offers the blank record.
  testing_host::ProgramRun chooser = run_program(
      {QUILMAR_BIN, "--board", board, "--user", "Jo Caller", "--module", "KALDOMEX", "--keys", "\\e", "--screen"}, scratch.dir());
  // Shows that the chooser did come up; without this, the absence checked next would also hold for
  // an empty screen.
  EXPECT_NE(chooser.out.find("New uploads"), std::string::npos) << chooser.out;
  EXPECT_EQ(chooser.out.find("      2  "), std::string::npos) << chooser.out;
}

// `name` must fit the record's name field with its closing zero, as strcpy() does not check. The
// rest of the record stays zero.
host::TaggedFile tag(const char* name, int area) {
  host::TaggedFile t{};
  std::strcpy(t.name, name);
  host::set_tagged_area(t, static_cast<std::uint16_t>(area));
  return t;
}

// With --renumber the record of area 2 goes and area 3 becomes 2, so whatever refers to an area
// has to follow: the callers' current areas, their tags and the file index.
TEST_F(BoardAreas, RenumberingClosesTheGapAndCallersTagsAndAreasFollow) {
  ASSERT_EQ(tool({"add-area", "--name", "Utilities", "--dir", "C:\\FILES\\UTILS"}).status, 0);
  ASSERT_EQ(tool({"add-area", "--name", "Games", "--dir", "C:\\FILES\\GAMES"}).status, 0);
  // Opens the same folder the tool works on, so tags can be planted here and the tool's changes
  // read back.
  runtime::UserStore users(board / "users");
  ASSERT_EQ(tool({"user", "In Games", "--area", "3"}).status, 0);
  ASSERT_EQ(tool({"user", "In Utils", "--area", "2"}).status, 0);
  runtime::TagList held = users.tag_list("In Games");
  // One tag for each case: in the removed area 2 (dropped), in area 3 behind it (becomes 2) and in
  // area 1 before it (stays).
  for (const host::TaggedFile& t : {tag("A.ZIP", 2), tag("X.ZIP", 3), tag("NEW.TXT", 1)}) ASSERT_TRUE(held.add(t));

  testing_host::ProgramRun run = tool({"remove-area", "2", "--renumber"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Both callers count, In Games for its area and tags, In Utils for its area; the dropped tag is
  // A.ZIP. The index keeps one file, x.zip, as a.zip and b.zip went with their area.
  EXPECT_EQ(run.out,
            "area 2 (Utilities) removed; areas 3 to 3 are now 2 to 2\n"
            "2 callers' current area and tags renumbered, 1 tags of the removed area dropped\n"
            "file index rebuilt: 1 file\n");
  runtime::UserRecord record;
  ASSERT_TRUE(users.load("In Games", record));
  EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 2);
  ASSERT_TRUE(users.load("In Utils", record));
  // This caller stood in the removed area itself and is put in area 1.
  EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 1);
  std::vector<std::pair<std::string, int>> tags;
  for (const host::TaggedFile& t : users.load_tags("In Games")) tags.emplace_back(t.name, host::tagged_area(t));
  EXPECT_EQ(tags, (std::vector<std::pair<std::string, int>>{{"X.ZIP", 2}, {"NEW.TXT", 1}}));
  EXPECT_EQ(index(), (std::vector<std::pair<std::string, int>>{{"X.ZIP", 2}}));
  // Two records of 266 bytes, 532 in all: here the gap is closed, not left blank.
  EXPECT_EQ(fs::file_size(board / "c/system/FILECFG.PRO"), 2u * 266u);
  testing_host::ProgramRun check = tool({"check"});
  EXPECT_EQ(check.status, 0);
  // The status is 0 although this is printed, so a note does not fail the check. The games listing
  // is empty, hence the note, and it names the area by its new number.
  EXPECT_NE(check.out.find("note: area 2: C:\\FILES\\GAMES\\x.zip: in no listing"), std::string::npos) << check.out;
}

}  // namespace
