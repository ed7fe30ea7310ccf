// Tagging and untagging with marks, cursor and summary; leaving the browser by download and by
// area change.
#include <gtest/gtest.h>

#include "host/data.h"
#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

const std::string kDown = "\\e[B", kUp = "\\e[A", kRight = "\\e[C";

// Five entries of 1,000, 1,500, 700, 2,000 and 3,000 bytes, then enough lines for a full page.
void write_five_entries(BrowserBoard& b) {
  const std::pair<const char*, int> files[] = {
      {"FILE1.ZIP", 1000}, {"FILE2.ZIP", 1500}, {"FILE3.ZIP", 700}, {"FILE4.ZIP", 2000}, {"FILE5.ZIP", 3000}};
  // Each description repeats the digit at index 4 of the name, so FILE3.ZIP is described as "#3".
  std::string listing;
  for (const auto& [name, size] : files) {
    b.add_file(kUploads, name, size);
    listing += entry_line(name, "[01] ", kUploads, std::string("#") + name[4]);
  }
  for (int i = 0; i < 20; ++i) listing += "; more\n";
  b.write_listing(listing);
}

void expect_summary(const runtime::VtermScreen& s, const std::string& count, const std::string& kilobytes) {
  EXPECT_TRUE(cells_are(s, 72, 23, count, colour(23)));
  EXPECT_TRUE(cells_are(s, 18, 23, kilobytes, colour(21)));
  // The number is not padded, so the bracket's column depends on its digits: for "3" it follows at
  // column 19. A leftover digit from a longer number would show up here.
  EXPECT_TRUE(cells_are(s, 18 + static_cast<int>(kilobytes.size()), 23, " ]", colour(3)));
}

TEST(BrowserTagging, TaggingEntry3Of5AndUntaggingIt) {
  struct Case {
    const char* what;
    std::string keys;
    std::string marks;  // column 1 of the five entry rows
    std::string count, kilobytes;
  };
  // The kilobytes come from the sum of the bytes, not from sizes rounded one by one: 3,200 / 1024
  // gives 3, where 0 + 1 + 0 would give 1. Without FILE3.ZIP, 2,500 / 1024 gives 2.
  const Case cases[] = {
      {"three tagged: 1,000 + 1,500 + 700 bytes", "   ", "\xfe\xfe\xfe\xfa\xfa", "  3 ", "3"},
      {"entry 3 untagged again", "   " + kUp + " ", "\xfe\xfe\xfa\xfa\xfa", "  2 ", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserBoard b;
    write_five_entries(b);
    b.run(c.keys);
    const auto& s = b.screen();
    for (int i = 0; i < 5; ++i) {
      bool tagged = c.marks[i] == '\xfe';
      EXPECT_TRUE(cells_are(s, 1, 3 + i, c.marks.substr(i, 1), colour(tagged ? 18 : 17)));
    }
    // Space moves the cursor down both when it tags and when it untags. Three of them lead from
    // entry 1 to 4; Up goes back to 3, and the untagging Space leads to 4 again.
    EXPECT_EQ(b.cursor_line(), 4);
    EXPECT_TRUE(cells_are(s, 2, 5, "FILE3.ZIP   ", colour(10)));
    expect_summary(s, c.count, c.kilobytes);
  }
}

// The test modules are plain functions without a context argument, so what read_tags finds reaches
// the test through this variable.
std::vector<host::TaggedFile> tags_seen;

host::TaggedFile tag(const char* name, std::uint16_t area) {
  host::TaggedFile file{};
  // copy writes no terminator. The zeroed struct and the limit of one less than the field's size
  // keep the name terminated, and a longer name is cut.
  std::string_view(name).copy(file.name, sizeof file.name - 1);
  host::set_tagged_area(file, area);
  return file;
}

// One tag matches the entry, one has the same name in other case in another area, and one names a
// file that does not exist. Untagging the entry may remove the first alone.
int pre_tag(int, char**) {
  host::tag_list_add(tag("FILE3.ZIP", kUploads));
  host::tag_list_add(tag("file3.zip", kUtilities));
  host::tag_list_add(tag("MISSING.ZIP", kUploads));
  return 0;
}

int read_tags(int, char**) {
  tags_seen.assign(host::kMaxTaggedFiles, {});
  // The vector first gets room for a full list, then shrinks to the number of tags that were
  // returned.
  tags_seen.resize(host::tag_list_get(tags_seen.data(), host::kMaxTaggedFiles));
  return 0;
}

TEST(BrowserTagging, UntaggingANameHeldInTwoAreasRemovesItOnlyInTheEntrysArea) {
  BrowserBoard b;
  write_five_entries(b);
  b.t.modules.add("PRETAG", pre_tag);
  b.t.modules.add("TAGS", read_tags);
  // The tags must be in the list before the browser starts, since it is to show them as it opens.
  // TAGS runs after it has ended and reads the list itself, not the screen.
  b.t.run("PRETAG");
  // Two Downs lead to FILE3.ZIP on row 5, which is already tagged, so Space takes the tag away.
  b.run(kDown + kDown + " ");
  EXPECT_TRUE(cells_are(b.screen(), 1, 5, "\xfa", colour(17)));
  expect_summary(b.screen(), "  2 ", "0");  // tagged files that are gone count, but have no size
  b.t.run("TAGS");
  ASSERT_EQ(tags_seen.size(), 2u);
  EXPECT_STREQ(tags_seen[0].name, "file3.zip");
  EXPECT_EQ(host::tagged_area(tags_seen[0]), kUtilities);
  EXPECT_STREQ(tags_seen[1].name, "MISSING.ZIP");
}

TEST(BrowserTagging, ANameLongerThanTwelveCharactersIsNotTagged) {
  BrowserBoard b;
  b.add_file(kUploads, "LONGFILENAME.TXT", 5000);
  // The name has 16 characters, and the screen shows the first 12. The literal is split after \xfc
  // because the zeros that follow are hex digits.
  b.write_listing("LONGFILENAME.TXT \xfc" "00001 A long name\n");
  b.run(" ");
  EXPECT_TRUE(cells_are(b.screen(), 1, 3, "\xfa", colour(17)));
  EXPECT_TRUE(cells_are(b.screen(), 2, 3, "LONGFILENAME", colour(19)));
  expect_summary(b.screen(), "  0 ", "0");
}

int fill_tag_list(int, char**) {
  for (int i = 0; i < host::kMaxTaggedFiles; ++i) {
    // The names differ from one another and from those in the listing, so the entry that the test
    // tries to tag is a new one for the full list.
    host::tag_list_add(tag(("T" + std::to_string(i) + ".ZIP").c_str(), kUtilities));
  }
  return 0;
}

TEST(BrowserTagging, AFullTagListKeepsTheEntryUntaggedOnScreen) {
  BrowserBoard b;
  write_five_entries(b);
  b.t.modules.add("FILL", fill_tag_list);
  b.t.run("FILL");
  b.run(" ");
  EXPECT_TRUE(cells_are(b.screen(), 1, 3, "\xfa", colour(17)));
  // The count stays at that of the full list. None of these tags has a file, so they add no
  // kilobytes.
  expect_summary(b.screen(), "259 ", "0");
}

TEST(BrowserDownload, EachDownloadKeyInEachBuildLeadsBackToTheFirstLineWithArea1InTheHeader) {
  struct Case {
    const char* module;
    std::vector<Ran> runs;
    bool host_download;
  };
  const Case cases[] = {
      {"QUILMAR", {{"__QMAR_L", kUtilities}, {"HX-DL", kUtilities}}, false},
      {"QUILMAR_B", {{"__QMAR_L", kUtilities}}, true},
  };
  for (const Case& c : cases) {
    for (const char* key : {"d", "D", "*"}) {  // "D" as the summary row shows it
      SCOPED_TRACE(std::string(c.module) + " " + key);
      BrowserBoard b;
      std::string listing;
      for (int i = 1; i <= 25; ++i) {
        std::string name = "U" + std::to_string(i) + ".ZIP";
        b.add_file(kUtilities, name, 100);
        listing += entry_line(name, "[01] ", kUtilities, "#" + std::to_string(i));
      }
      b.write_listing(listing);
      // The start is in area 2 and Right leads to the second page, so the first line and Area 1 in
      // the header can only come from the return after the download. Space tags an entry first, to
      // have something to download.
      b.run(kRight + " " + key, {"2"}, c.module);
      EXPECT_EQ(ran, c.runs);
      // The log line appears for the build that uses the host's own download; the other build runs
      // HX-DL instead, as its list of runs shows.
      EXPECT_EQ(b.t.log().find("Download of 1 file") != std::string::npos, c.host_download);
      expect_summary(b.screen(), "  1 ", "0");  // the list as the download left it
      EXPECT_EQ(b.shown_line(3), 1);
      EXPECT_EQ(b.cursor_line(), 1);
      EXPECT_TRUE(cells_are(b.screen(), 4, 2, "Area 1", colour(4)));
      EXPECT_TRUE(cells_are(b.screen(), 12, 2, "New uploads ", colour(5)));
    }
  }
}

TEST(BrowserAreaChange, XAndYStartTheChoosersFromTheCursorEntryOrTheHeader) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<Ran> runs;
  };
  // Entries 1 and 2 lie in areas 1 and 2; the second page holds none.
  const Case cases[] = {
      {"x: group, then area", kDown + "x",
       {{"__QMAR_L", 1}, {"KALDORIN", 2}, {"KALDOMEX", 2}, {"__QMAR_L", 2}}},
      {"Y: area only", "Y", {{"__QMAR_L", 1}, {"KALDOMEX", 1}, {"__QMAR_L", 1}}},
      {"y without entries: the header's area", kRight + "y",
       {{"__QMAR_L", 1}, {"KALDOMEX", 1}, {"__QMAR_L", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserBoard b;
    b.add_file(kUploads, "ONE.ZIP", 100);
    b.add_file(kUtilities, "TWO.ZIP", 100);
    std::string listing =
        entry_line("ONE.ZIP", "[01] ", kUploads, "#1") + entry_line("TWO.ZIP", "[01] ", kUtilities, "#2");
    // With the two entries this makes 27 lines. The first page takes 20, so the second holds
    // comments alone and the cursor has no entry there to take an area from.
    for (int i = 0; i < 25; ++i) listing += "; more\n";
    b.write_listing(listing);
    b.run(c.keys);
    // Each run is a module with the area it was given. After Down, x passes area 2 of the second
    // entry to both choosers and to the new listing, though the header says area 1.
    EXPECT_EQ(ran, c.runs);
    EXPECT_EQ(b.shown_line(3), 1);  // the stand-in leaves the listing as it was
  }
}

}  // namespace
}  // namespace browser_test
