/*
 * Builds a real folder tree with lower- and mixed-case names, maps drives C and D onto parts of
 * it, and checks which host path a DOS path leads to. The tests ask through one helper that passes
 * the fixture's current map, so they can add files or clear a drive first. Results are compared as
 * path text, so a wrong case, a lost dot part or a trailing slash fails.
 */
#include "runtime/dos/dos_path.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/dos/temp_tree.h"

namespace runtime {
namespace {

class DosPathTest : public ::testing::Test {
 protected:
  DosPathTest() {
    tree.file("c/files/utils/foo.zip");
    tree.file("c/files/Mixed.Txt");
    tree.file("board.ini");
    tree.file("d/readme");
    map.board_dir = tree.root();
    map.drives['C' - 'A'] = tree.root() / "c";
    map.drives['D' - 'A'] = tree.root() / "d";
  }

  std::optional<std::filesystem::path> resolve(std::string_view path) const { return resolve_dos_path(path, map); }

  runtime_test::TempTree tree;
  DriveMap map;
};

TEST_F(DosPathTest, FindsPartsWhateverTheirCase) {
  struct Case {
    std::string_view path, expected;
  };
  // With no colon, "C/FILES/UTILS" is a folder under the board, while a leading backslash means
  // drive C.
  const Case cases[] = {
      {"C:\\FILES\\UTILS\\FOO.ZIP", "c/files/utils/foo.zip"},
      {"c:/files/utils/foo.zip", "c/files/utils/foo.zip"},
      {"C:\\FILES/Utils\\foo.ZIP", "c/files/utils/foo.zip"},
      {"C:\\\\FILES//UTILS\\FOO.ZIP", "c/files/utils/foo.zip"},
      {"C:\\FILES\\UTILS\\", "c/files/utils"},
      {"\\FILES\\MIXED.TXT", "c/files/Mixed.Txt"},
      {"C:FILES\\MIXED.TXT", "c/files/Mixed.Txt"},
      {"C:", "c"},
      {"d:README", "d/readme"},
      {"BOARD.INI", "board.ini"},
      {"C/FILES/UTILS", "c/files/utils"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.path), tree.root() / c.expected) << c.path;
  }
}

TEST_F(DosPathTest, KeepsMissingPartsAsWrittenSoTheyCanBeCreated) {
  EXPECT_EQ(resolve("C:\\FILES\\NEW.TXT"), tree.root() / "c/files/NEW.TXT");
  // Once NOWHERE is not found, the parts after it keep their case too.
  EXPECT_EQ(resolve("C:\\NOWHERE\\UTILS\\FOO.ZIP"), tree.root() / "c/NOWHERE/UTILS/FOO.ZIP");
}

TEST_F(DosPathTest, KeepsDotPartsAsWritten) {
  // The lookup goes on past the dots: UTILS becomes utils, and after ".." MIXED.TXT is still found
  // as Mixed.Txt.
  EXPECT_EQ(resolve("C:\\FILES\\.\\UTILS\\..\\MIXED.TXT"), tree.root() / "c/files/./utils/../Mixed.Txt");
}

TEST_F(DosPathTest, ExactNameWinsThenFirstInByteOrder) {
  // 'F' (0x46) sorts before 'f' (0x66), so FOO, with no exact match, gives Foo.
  tree.file("c/dup/fOO");
  tree.file("c/dup/Foo");
  tree.file("c/dup/foo");
  EXPECT_EQ(resolve("C:\\DUP\\foo"), tree.root() / "c/dup/foo");
  EXPECT_EQ(resolve("C:\\DUP\\FOO"), tree.root() / "c/dup/Foo");
}

// A part is taken as written while the kept names of its folder hold it, and a change of the
// folder under us is still found: the name back in another case, then gone.
TEST_F(DosPathTest, FollowsAFolderWhoseKeptNamesHeldTheNameAsWritten) {
  tree.file("c/area/FOO/x.txt");
  tree.file("c/area/bar");
  const auto area = tree.root() / "c/area";
  // Call it after each change, since renaming or removing an entry sets the folder's time to now;
  // the differing hours also keep the three times apart.
  auto settle = [&](int hours_ago) {  // an old time: the folder's names are kept
    std::filesystem::last_write_time(area, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours_ago));
  };
  settle(30);
  EXPECT_EQ(resolve("C:\\AREA\\BAR"), area / "bar");
  EXPECT_EQ(resolve("C:\\AREA\\FOO\\X.TXT"), area / "FOO/x.txt");
  std::filesystem::rename(area / "FOO", area / "foo");
  settle(20);
  EXPECT_EQ(resolve("C:\\AREA\\FOO\\X.TXT"), area / "foo/x.txt");
  std::filesystem::remove_all(area / "foo");
  settle(10);
  EXPECT_EQ(resolve("C:\\AREA\\FOO\\X.TXT"), area / "FOO/X.TXT");
}

TEST_F(DosPathTest, NativeAbsolutePathsAlsoFindCase) {
  // A leading slash of the host must not be taken for the root of drive C.
  std::string native = (tree.root() / "C/FILES/UTILS/FOO.ZIP").string();
  EXPECT_EQ(resolve(native), tree.root() / "c/files/utils/foo.zip");
}

TEST_F(DosPathTest, EmptyPathOrUnmappedDriveIsNothing) {
  EXPECT_EQ(resolve(""), std::nullopt);
  EXPECT_EQ(resolve("E:\\FOO"), std::nullopt);
  EXPECT_EQ(resolve("e:"), std::nullopt);
  // A path without a drive letter depends on the entry for C.
  map.drives['C' - 'A'].clear();
  EXPECT_EQ(resolve("\\FILES"), std::nullopt);
}

}  // namespace
}  // namespace runtime
