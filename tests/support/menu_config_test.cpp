/*
 * Checks how the file menu's colours and labels are read from an INI file. Each test passes the
 * file's text to load(), which puts it on a new test board and runs a small module there; the
 * module reads into `loaded`, and load() hands back a copy. The text holds 23 colour lines first,
 * then up to five labels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/menu_config.h"
#include "host/files.h"
#include "tests/testhost/test_host.h"

namespace {

support::FileMenuConfig loaded;

int load_config(int, char**) {
  // `loaded` outlives a test, so it starts again from the defaults; otherwise lines missing from
  // one file would show the values of the file read before.
  loaded = support::default_file_menu_config();
  host::HostFile* file = host::file_open("C:\\QUILMAR\\QUILMAR.INI", "rt");
  support::read_file_menu_config(file, loaded);
  return 0;
}

std::string colour_lines(int count) {
  std::string text = "1\r\n14 title, bright yellow\r\n  -3\r\n+4x\r\n";
  for (int i = 5; i <= count; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

support::FileMenuConfig load(const std::string& ini) {
  testing_host::TestHost t;
  t.board.write("c/quilmar/QUILMAR.INI", ini);
  t.modules.add("LOAD", load_config);
  t.run("LOAD");
  return loaded;
}

TEST(FileMenuConfig, ColourLinesTakeTheirLeadingNumber) {
  auto config = load(colour_lines(23) + "a\nb\nc\nd\ne\n");
  EXPECT_EQ(config.colors[0], 1);
  EXPECT_EQ(support::menu_color(config, support::MenuColor::kTitle), 14);
  EXPECT_EQ(config.colors[2], -3);
  EXPECT_EQ(config.colors[3], 4);
  EXPECT_EQ(config.colors[22], 23);
  EXPECT_STREQ(config.labels[4], "e");
}

TEST(FileMenuConfig, ALongLabelIsCutAndItsRestIsTheNextLine) {
  auto config = load(colour_lines(23) + "Twenty characters!!!\nExactly 14 chr\nthird\n");
  EXPECT_STREQ(config.labels[0], "Twenty charact");
  EXPECT_STREQ(config.labels[1], "ers!!!");
  EXPECT_STREQ(config.labels[2], "Exactly 14 chr");  // read whole with its line end
  EXPECT_STREQ(config.labels[3], "third");
  EXPECT_STREQ(config.labels[4], "Bereich");  // missing: left as it was, the German board's default
}

TEST(FileMenuConfig, AColourLineOfExactly84CharactersIsReadWhole) {
  std::string long_line = "7" + std::string(83, ' ');
  // substr(3) drops "1\r\n", so the long line takes index 0 and 14 stays at index 1. Were the line
  // read in two pieces, the second piece would take index 1.
  auto config = load(long_line + "\n" + colour_lines(23).substr(3));
  EXPECT_EQ(config.colors[0], 7);
  EXPECT_EQ(config.colors[1], 14);
}

TEST(FileMenuConfig, AShortFileLeavesTheRestAsItWas) {
  auto defaults = support::default_file_menu_config();
  auto config = load("9\n");
  EXPECT_EQ(config.colors[0], 9);
  EXPECT_EQ(config.colors[1], defaults.colors[1]);
  EXPECT_STREQ(config.labels[0], defaults.labels[0]);
}

}  // namespace
