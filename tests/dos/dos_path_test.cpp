#include "runtime/dos/dos_path.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(resolve("C:\\NOWHERE\\UTILS\\FOO.ZIP"), tree.root() / "c/NOWHERE/UTILS/FOO.ZIP");
}

TEST_F(DosPathTest, KeepsDotPartsAsWritten) {
  EXPECT_EQ(resolve("C:\\FILES\\.\\UTILS\\..\\MIXED.TXT"), tree.root() / "c/files/./utils/../Mixed.Txt");
}

TEST_F(DosPathTest, ExactNameWinsThenFirstInByteOrder) {
  tree.file("c/dup/fOO");
  tree.file("c/dup/Foo");
  tree.file("c/dup/foo");
  EXPECT_EQ(resolve("C:\\DUP\\foo"), tree.root() / "c/dup/foo");
  EXPECT_EQ(resolve("C:\\DUP\\FOO"), tree.root() / "c/dup/Foo");
}

TEST_F(DosPathTest, NativeAbsolutePathsAlsoFindCase) {
  std::string native = (tree.root() / "C/FILES/UTILS/FOO.ZIP").string();
  EXPECT_EQ(resolve(native), tree.root() / "c/files/utils/foo.zip");
}

TEST_F(DosPathTest, EmptyPathOrUnmappedDriveIsNothing) {
  EXPECT_EQ(resolve(""), std::nullopt);
  EXPECT_EQ(resolve("E:\\FOO"), std::nullopt);
  EXPECT_EQ(resolve("e:"), std::nullopt);
  map.drives['C' - 'A'].clear();
  EXPECT_EQ(resolve("\\FILES"), std::nullopt);
}

}  // namespace
}  // namespace runtime
