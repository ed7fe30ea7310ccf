#include "support/listing_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/data.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

using testing_host::TestHost;

struct Classification {
  bool menu = false;
  int area = 1;  // field 896 before the first line
  std::vector<std::string> lines;
  std::vector<int> kinds;
  std::vector<int> areas;  // field 896 after each line
};
Classification job;

int classifier_module(int, char**) {
  host::user_set16(host::user, host::kUserCurrentArea, static_cast<std::uint16_t>(job.area));
  for (const std::string& line : job.lines) {
    job.kinds.push_back(job.menu ? support::menu_classify_listing_line(line.c_str())
                                 : support::classify_listing_line(line.c_str()));
    job.areas.push_back(host::user_get16(host::user, host::kUserCurrentArea));
  }
  return 0;
}

// A line as the result listing holds it: the entry's first 19 columns, the area number in
// columns 19 to 23, then the description.
std::string listed(std::string start, int area) {
  start.resize(19, ' ');
  char number[8];
  std::snprintf(number, sizeof number, "%5d", area);
  return start + number + "  A description\n";
}

// Long names whose columns 19 to 23 read as area 1.
const std::string kName80 = std::string(19, 'L') + "00001" + std::string(56, 'L');
const std::string kBangName80 = "!" + std::string(18, 'L') + "00001" + std::string(56, 'L');

class ListingLine : public ::testing::Test {
 protected:
  void SetUp() override {
    job = {};
    t.modules.add("CLASSIFY", classifier_module);
    const std::vector<std::string> names = {"FOO.ZIP",     "readme.txt", "!BANG.ZIP",     kName80,
                                            kName80 + "L", kBangName80,  kBangName80 + "L"};
    for (const std::string& name : names) {
      t.board.write("c/files/uploads/" + name, "x");
    }
    std::string error;
    for (int area = 2; area <= 7; ++area) {
      std::string dir = area == 7 ? "C:\\FILES\\AREA7\\" : "C:\\FILES\\UPLOADS\\";
      tools::AreaSettings settings{"Area " + std::to_string(area), dir, {}, 0, 0, false};
      ASSERT_EQ(tools::add_area(t.board.dir(), settings, error), area) << error;
    }
    t.board.write("c/files/area7/BAR.ZIP", "x");
  }
  std::vector<int> classify(bool menu, std::vector<std::string> lines, int area = 1) {
    job = {menu, area, std::move(lines), {}, {}};
    EXPECT_TRUE(t.run("CLASSIFY"));
    return job.kinds;
  }
  TestHost t;
};

TEST_F(ListingLine, EachVariantSortsLinesByItsOwnRules) {
  struct Case {
    std::string line;
    int search, menu;
  };
  const Case cases[] = {
      {listed("FOO.ZIP", 1), 0, 0},
      {listed("README.TXT", 1), 0, 0},  // the look-up ignores case
      {listed("GONE.ZIP", 1), 0, 2},    // the searches do not look ordinary entries up
      {listed("BAR.ZIP", 7), 0, 0},     // the file menu looks in the line's area
      {listed("BAR.ZIP", 1), 0, 2},
      {listed("FOO.ZIP", 99), 0, 2},    // no such area
      {"FOO.ZIP  short line\n", 0, 2},  // columns 19 to 23 missing: area 0
      {"      + more\n", 1, 1},
      {"       + more\n", 2, 2},        // the first '+' in column 7
      {" +", 1, 1},
      {"      \n", 2, 2},
      {" ", 2, 2},
      {"+ more\n", 1, 1},
      {"+", 1, 1},
      {"A", 0, 2},                      // shorter than 2 characters
      {"A\n", 0, 2},                    // "A\n" is looked up in area 0
      {"", 2, 2},
      {"\n", 2, 2},
      {"\r\n", 2, 2},
      {"; comment\n", 2, 2},
      {"-----------\n", 2, 2},
      {listed(".FOO.ZIP", 1), 2, 2},    // looked up by the menu; dot names are hidden
      {listed("!", 1), 2, 2},           // a header line: token "!", no such file
      {listed("!BANG.ZIP", 1), 0, 0},
      {listed("!FOO.ZIP", 1), 2, 2},    // the '!' belongs to the token
      {"!NOBLANK\n", 2, 2},
      {listed("!*.ZIP", 1), 2, 2},      // tokens that are patterns or paths are never looked up
      {listed("!BANG.ZI?", 1), 2, 2},
      {listed("*.ZIP", 1), 0, 2},
      {listed("FOO.ZI?", 1), 0, 2},
      {listed("..\\UPLOADS\\FOO.ZIP", 1), 2, 2},  // a path to a file that is there
      {listed("C:FOO.ZIP", 1), 0, 2},
      {listed("/FOO.ZIP", 1), 0, 2},
      {kName80 + " desc\n", 0, 0},      // the longest token that fits
      {kName80 + "L desc\n", 0, 2},     // 81 characters: never looked up, though the file exists
      {kBangName80 + " desc\n", 0, 0},
      {kBangName80 + "L desc\n", 2, 2},
  };
  std::vector<std::string> lines;
  std::vector<int> search, menu;
  for (const Case& c : cases) {
    lines.push_back(c.line);
    search.push_back(c.search);
    menu.push_back(c.menu);
  }
  std::vector<int> search_kinds = classify(false, lines);
  std::vector<int> menu_kinds = classify(true, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line \"" + lines[i] + "\"");
    EXPECT_EQ(search_kinds.at(i), search[i]);
    EXPECT_EQ(menu_kinds.at(i), menu[i]);
  }
}

TEST_F(ListingLine, AHeaderLineIsAnEntryWhenAFileNamedBangExists) {
  t.board.write("c/files/uploads/!", "x");
  EXPECT_EQ(classify(false, {listed("!", 1)}), std::vector<int>{0});
  EXPECT_EQ(classify(true, {listed("!", 1)}), std::vector<int>{0});
}

TEST_F(ListingLine, AnAreaThatCannotBeReadMakesEveryLookedUpLineOther) {
  EXPECT_EQ(classify(false, {listed("!BANG.ZIP", 1), listed("FOO.ZIP", 1), "      +\n"}, 99),
            (std::vector<int>{2, 0, 1}));
}

TEST_F(ListingLine, TheFileMenuVariantLeavesTheLinesAreaInField896) {
  classify(true, {listed("BAR.ZIP", 7), listed("GONE.ZIP", 7), listed("FOO.ZIP", 1), "      +\n"});
  EXPECT_EQ(job.kinds, (std::vector<int>{0, 2, 0, 1}));
  EXPECT_EQ(job.areas, (std::vector<int>{7, 7, 1, 0}));
  EXPECT_EQ(host::user_get16(host::user, host::kUserCurrentArea), 0);
}

TEST_F(ListingLine, TheSearchVariantLeavesField896AsItWas) {
  classify(false, {listed("!BANG.ZIP", 7), listed("BAR.ZIP", 7)}, 3);
  EXPECT_EQ(job.kinds, (std::vector<int>{0, 0}));
  EXPECT_EQ(job.areas, (std::vector<int>{3, 3}));
}

}  // namespace
