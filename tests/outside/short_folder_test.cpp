// An area whose file_dir is too short to be a folder is passed over by every module: the
// choosers never offer it, the searches skip it, and no line of it names a file, not even
// one of the board's own.
#include <gtest/gtest.h>

#include <cstring>

#include "host/data.h"
#include "outside/usable_area.h"
#include "search/search_frame.h"
#include "support/listing_line.h"
#include "tests/testhost/test_host.h"
#include "tools/board/area_file.h"

namespace {

struct Seen {
  outside::AreaState chooser;
  bool searched;
  std::int16_t board_ini_line, quilmar_ini_line;  // result listing lines of area 2
};
std::vector<Seen> seen;

int look_at_area_2(int, char**) {
  host::FileAreaRecord record{};
  outside::AreaState state = outside::read_usable_area(2, record);
  seen.push_back({state, search::area_admitted(record),
                  support::menu_classify_listing_line("board.ini    [01] \xfc" "00002 the board\n"),
                  support::menu_classify_listing_line("QUILMAR.INI  [01] \xfc" "00002 colours\n")});
  return 0;
}

TEST(ShortFolder, AnAreaWithoutAFolderIsPassedOverEverywhere) {
  for (const char* folder : {"", "C:", ".."}) {
    SCOPED_TRACE(std::string("file_dir \"") + folder + "\"");
    seen.clear();
    testing_host::TestHost t;
    host::FileAreaRecord record{};
    tools::set_field(record.name, sizeof record.name, "No folder");
    tools::set_field(record.listing_path, sizeof record.listing_path, "C:\\FILES\\UPLOADS\\FILES.BBS");
    tools::set_field(record.file_dir, sizeof record.file_dir, folder);
    record.unused[0] = 1;
    t.board.write("c/system/FILECFG.PRO",
                  t.board.read("c/system/FILECFG.PRO") + std::string(reinterpret_cast<char*>(&record), sizeof record));
    t.board.write("c/QUILMAR.INI", "");  // beside drive C's root, where "C:" would look
    t.modules.add("LOOK", look_at_area_2);
    t.run("LOOK");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].chooser, outside::AreaState::kNotUsable);
    EXPECT_FALSE(seen[0].searched);
    EXPECT_EQ(seen[0].board_ini_line, support::kLineOther);
    EXPECT_EQ(seen[0].quilmar_ini_line, support::kLineOther);
  }
}

}  // namespace
