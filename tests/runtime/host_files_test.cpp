/*
 * Runs small modules inside a test host to check how DOS-style paths, folder listings, INI values,
 * file areas and joined names behave on a Linux folder. A module is a plain function, so it leaves
 * what it saw in file-level variables, and the test body compares them after run returns. These
 * variables outlive a single test, so they are reset or set before the run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/data.h"
#include "host/files.h"
#include "support/file_name.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

using testing_host::TestHost;

// The numbers start at values other than the expected ones, so a module that did not run cannot
// pass.
struct Result {
  std::string read;
  std::vector<std::string> found;
  int folder_opened = -1;
  int area = -1;
  std::string area_name;
  int no_area = 0;
  std::string ini;
  std::vector<int> joined;
};
Result result;

int file_user(int, char**) {
  char line[64] = "";
  if (host::HostFile* f = host::file_open("C:\\FILES\\UTILS\\FOO.ZIP", "rt")) {
    host::file_gets(line, sizeof line, f);
    host::file_close(f);
  }
  result.read = line;
  host::FindData found;
  for (int r = host::findfirst("c:/files/utils/*.*", &found, 0); r == 0; r = host::findnext(&found)) {
    result.found.push_back(found.name);
  }
  result.folder_opened = host::file_open("C:\\FILES\\UTILS", "rb") != nullptr;
  host::FileAreaRecord area;
  result.area = host::file_area_read(1, area);
  result.area_name = area.name;
  result.no_area = host::file_area_read(2, area);
  // Room for three characters and the terminator: the stored "1000" comes back as "100".
  char value[4];
  if (host::ini_read_value("C:\\QUILMAR\\HOLVENIX.INI", "strength", value, 3)) result.ini = value;
  // Just the first, plain name may be joined; a separator, a drive, "..", a wildcard and an empty
  // name are refused.
  for (const char* name : {"FOO.ZIP", "..\\x", "a/b", "c:x", "..", "*.ZIP", ""}) {
    char path[160];
    result.joined.push_back(support::file_name_join(path, sizeof path, "C:\\FILES\\UTILS\\", name));
  }
  return 0;
}

TEST(HostFiles, DosPathsFindLinuxFilesAndNamesFromDataStayNames) {
  result = {};
  TestHost t;
  t.board.write("c/files/utils/foo.zip", "zip\r\n");
  t.board.write("c/files/utils/Bar.txt", "");
  t.board.write("c/files/utils/.hidden", "");
  t.board.write("c/files/utils/sub/x", "");
  t.board.write("c/quilmar/HOLVENIX.INI", "[Settings]\nMULTITSK=1\nSTRENGTH = 1000\n");
  t.modules.add("FILES", file_user);
  t.run("FILES");
  EXPECT_EQ(result.read, "zip\n");
  EXPECT_EQ(result.found, (std::vector<std::string>{"Bar.txt", "foo.zip"}));
  EXPECT_EQ(result.folder_opened, 0);
  EXPECT_EQ(result.area, 0);
  EXPECT_EQ(result.area_name, "New uploads");
  EXPECT_EQ(result.no_area, -1);
  EXPECT_EQ(result.ini, "100");  // cut to the length asked for
  EXPECT_EQ(result.joined, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

}  // namespace

namespace {

std::vector<int> area_reads;
std::filesystem::path board_dir;

int read_areas_twice(int, char**) {
  host::FileAreaRecord area;
  area_reads.push_back(host::file_area_read(2, area));
  std::string error;
  // The same read of area 2 fails before this call and succeeds after it, within one module run.
  tools::add_area(board_dir, {"Late", "C:\\FILES\\UPLOADS\\", {}, 1, 0, false}, error);
  area_reads.push_back(host::file_area_read(2, area));
  area_reads.push_back(host::file_area_read(3, area));
  return 0;
}

TEST(HostFiles, AnAreaAddedWhileAModuleRunsIsSeen) {
  area_reads.clear();
  TestHost t;
  // The module gets no test object, so the folder must be stored before the run.
  board_dir = t.board.dir();
  t.modules.add("AREAS", read_areas_twice);
  t.run("AREAS");
  EXPECT_EQ(area_reads, (std::vector<int>{-1, 0, -1}));
}

}  // namespace
