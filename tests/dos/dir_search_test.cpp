/*
 * Checks searches by DOS path and pattern against a real temporary folder tree, and the date
 * packing and wildcard matching on their own. The fixture maps the board folder to the tree's root
 * and drive C to its folder c, so a test lays out files there, searches with DOS paths and
 * compares the names in the order found. Moments are built, and expected back, in local time.
 */
#include "runtime/dos/dir_search.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/dos/temp_tree.h"

namespace runtime {
namespace {

// The -1 lets mktime work out daylight saving for that date, so the clock time given here is the
// one expected back in whatever zone the test runs.
std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
  std::tm moment{};
  moment.tm_year = year - 1900;
  moment.tm_mon = month - 1;
  moment.tm_mday = day;
  moment.tm_hour = hour;
  moment.tm_min = minute;
  moment.tm_sec = second;
  moment.tm_isdst = -1;
  return std::mktime(&moment);
}

// A failed assertion leaves only this helper; the calling test runs on.
void set_mtime(const std::filesystem::path& path, std::time_t t) {
  timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class DirSearchTest : public ::testing::Test {
 protected:
  DirSearchTest() {
    map.board_dir = tree.root();
    map.drives['C' - 'A'] = tree.root() / "c";
  }

  std::vector<std::string> names(std::string_view pattern, int attributes = 0) const {
    std::vector<std::string> found;
    for (const DirEntry& e : dir_search(pattern, attributes, map)) found.push_back(e.name);
    return found;
  }

  runtime_test::TempTree tree;
  DriveMap map;
};

using Names = std::vector<std::string>;

// Folded to capitals, "_" (5Fh) comes after "Z" (5Ah); folded to small letters it would come
// first. "A" and "a" tie and go by byte, 41h before 61h, which needs a file system that keeps
// both.
TEST_F(DirSearchTest, GoesInUpperCaseOrderWithTiesByBytes) {
  for (const char* name : {"b", "A", "a", "_x", "Z"}) tree.file(std::string("c/files/") + name);
  EXPECT_EQ(names("C:\\FILES\\*.*"), (Names{"A", "a", "b", "Z", "_x"}));
}

TEST_F(DirSearchTest, AttributeZeroGivesPlainFilesOnly) {
  tree.file("c/files/plain.zip", "12345");
  tree.file("c/files/.hidden");
  tree.folder("c/files/sub");
  tree.folder("c/files/.git");
  std::filesystem::create_symlink("plain.zip", tree.root() / "c/files/link.zip");
  std::filesystem::create_symlink("gone.zip", tree.root() / "c/files/broken.zip");
  ASSERT_EQ(mkfifo((tree.root() / "c/files/pipe").c_str(), 0600), 0);

  // Links are followed: the one to plain.zip counts as a file, while the broken one, the pipe and
  // the dot names stay out.
  EXPECT_EQ(names("C:\\FILES\\*.*"), (Names{"link.zip", "plain.zip"}));
  EXPECT_EQ(names("C:\\FILES\\*.*", kAttribFolder), (Names{"link.zip", "plain.zip", "sub"}));

  std::vector<DirEntry> found = dir_search("C:\\FILES\\*.*", kAttribFolder, map);
  ASSERT_EQ(found.size(), 3u);
  // found[0] is link.zip, so the 5 bytes are those of its target.
  EXPECT_EQ(found[0].size, 5u);
  EXPECT_EQ(found[0].attrib, kAttribArchive);
  EXPECT_EQ(found[2].attrib, kAttribFolder);
}

TEST_F(DirSearchTest, FolderPartResolvesAsAPath) {
  tree.file("c/files/utils/foo.zip");
  tree.file("c/files/utils/bar.txt");
  tree.file("top.zip");
  // Without a drive, a path from the root is looked up on C, and a bare pattern in the board
  // folder, where top.zip lies.
  EXPECT_EQ(names("\\FILES\\UTILS\\*.ZIP"), (Names{"foo.zip"}));
  EXPECT_EQ(names("c:/Files/Utils/FOO.ZIP"), (Names{"foo.zip"}));
  EXPECT_EQ(names("*.ZIP"), (Names{"top.zip"}));
  EXPECT_EQ(names("C:*.*"), (Names{}));
  EXPECT_EQ(names("C:\\FILES\\UTILS\\"), (Names{}));
  EXPECT_EQ(names("C:\\MISSING\\*.*"), (Names{}));
  EXPECT_EQ(names("Q:\\*.*"), (Names{}));
}

TEST_F(DirSearchTest, GivesTheModificationTimeInDosForm) {
  std::filesystem::path file = tree.file("c/old.txt");
  set_mtime(file, 0);
  std::filesystem::path recent = tree.file("c/recent.txt");
  set_mtime(recent, local_time(2023, 6, 15, 13, 45, 31));

  std::vector<DirEntry> found = dir_search("C:\\*.TXT", 0, map);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].date, (0 << 9) | (1 << 5) | 1);
  EXPECT_EQ(found[0].time, 0);
  EXPECT_EQ(found[1].date, (43 << 9) | (6 << 5) | 15);
  EXPECT_EQ(found[1].time, (13 << 11) | (45 << 5) | 15);
}

TEST(DosDateTest, PacksAndClampsToTheDosRange) {
  struct Case {
    std::time_t moment;
    std::uint16_t date, time;
  };
  // The year field has seven bits counted from 1980, so 2107 (127) is the last. A later moment is
  // clamped whole: noon in July 2200 becomes 31 December 2107, 23:59:58. Seconds are stored
  // halved, 59 as 29.
  const Case cases[] = {
      {0, (0 << 9) | (1 << 5) | 1, 0},
      {-100000, (0 << 9) | (1 << 5) | 1, 0},
      {local_time(1980, 1, 1, 0, 0, 0), (0 << 9) | (1 << 5) | 1, 0},
      {local_time(1999, 12, 31, 23, 59, 59), (19 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {local_time(2024, 2, 29, 8, 7, 6), (44 << 9) | (2 << 5) | 29, (8 << 11) | (7 << 5) | 3},
      {local_time(2107, 12, 31, 23, 59, 59), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {local_time(2200, 7, 1, 12, 0, 0), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_date(c.moment), c.date) << c.moment;
    EXPECT_EQ(dos_time(c.moment), c.time) << c.moment;
  }
}

TEST(DosWildcardTest, MatchesAsAnFcbSearch) {
  struct Case {
    std::string_view name, pattern;
    bool matches;
  };
  const Case cases[] = {
      {"FOO.TXT", "*.*", true},
      {"README", "*.*", true},
      {"archive.tar.gz", "*.*", true},
      {"README", "*", true},
      {"FOO.TXT", "*", false},
      {"FOO.TXT", "FOO.*", true},
      {"FOO", "FOO.*", true},
      {"FOOD.TXT", "FOO.*", false},
      {"FOO.TXT", "F?O.TXT", true},
      {"FAO.TXT", "F?O.TXT", true},
      {"FO.TXT", "F?O.TXT", false},
      {"FOOO.TXT", "F?O.TXT", false},
      {"FOO.TXT", "FO??.TXT", true},
      {"FOOD.TXT", "FO??.TXT", true},
      {"FO.TXT", "FO??.TXT", true},
      {"FOODS.TXT", "FO??.TXT", false},
      {"README", "README", true},
      {"README", "README.", true},
      {"README.TXT", "README", false},
      {"README.TXT", "README.", false},
      {"foo.zip", "FOO.ZIP", true},
      {"Foo.Zip", "f*.z?p", true},
      {"archive.tar.gz", "*.GZ", true},
      {"archive.tar.gz", "ARCHIVE.*", false},
      {"FOO.TX", "FOO.TX?", true},
      {"FOO.T", "FOO.T?X", false},
      {"\x8E" "BC.TXT", "\x84" "BC.TXT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_wildcard_match(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
  }
}

// A folder of lower-case names is read once; a look-up in any case then follows the folder's
// changes: a file added or removed later is seen at the next look-up.
TEST_F(DirSearchTest, PlainNamesInAnyCaseFollowTheFoldersChanges) {
  tree.file("c/files/area/readme.txt");
  tree.file("c/files/area/Readme.TXT");
  tree.file("c/files/area/game.zip");
  auto folder = tree.root() / "c/files/area";
  set_mtime(folder, local_time(2020, 1, 1, 12, 0, 0));  // settled: its names are kept
  EXPECT_EQ(names("C:\\FILES\\AREA\\GAME.ZIP"), std::vector<std::string>{"game.zip"});
  // No file has this exact spelling, so both that differ only in case are found; the next search
  // matches one exactly and gives just that.
  EXPECT_EQ(names("C:\\FILES\\AREA\\README.TXT"), (std::vector<std::string>{"Readme.TXT", "readme.txt"}));
  EXPECT_EQ(names("C:\\FILES\\AREA\\readme.txt"), std::vector<std::string>{"readme.txt"});
  // This miss must not be remembered once new.zip exists.
  EXPECT_TRUE(names("C:\\FILES\\AREA\\NEW.ZIP").empty());
  tree.file("c/files/area/new.zip");
  std::filesystem::remove(folder / "game.zip");
  EXPECT_EQ(names("C:\\FILES\\AREA\\NEW.ZIP"), std::vector<std::string>{"new.zip"});
  EXPECT_TRUE(names("C:\\FILES\\AREA\\GAME.ZIP").empty());
}

}  // namespace
}  // namespace runtime
