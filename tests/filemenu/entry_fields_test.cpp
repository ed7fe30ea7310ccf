/*
 * Compares the fixed-width size and date texts of a file entry with literal results, many of them
 * at the values where the format changes.
 */
#include <gtest/gtest.h>

#include "filemenu/entry_fields.h"

namespace {

TEST(EntryFields, SizesFitFiveColumns) {
  struct Case {
    std::uint32_t bytes;
    const char* shown;
  };
  // 10'239'999 bytes are 9999 whole k and show as 9.9M, as if 1000 k made an M; one byte more
  // gives 9M, the 1024-based value cut off.
  const Case cases[] = {
      {0, "  0k "},          {1'023'999, "999k "},   {1'024'000, "1.0M "},   {1'500'000, "1.4M "},
      {10'239'999, "9.9M "}, {10'240'000, "  9M "},  {52'428'800, " 50M "},  {1'048'575'999, "999M "},
      {1'048'576'000, "1.0G "}, {4'294'967'295u, "4.0G "},
  };
  for (const Case& c : cases) {
    char field[6];
    filemenu::format_entry_size(c.bytes, field);
    EXPECT_STREQ(field, c.shown) << c.bytes << " bytes";
  }
}

TEST(EntryFields, DatesInBothStyles) {
  struct Case {
    int year_field, month, day;
    bool day_first;
    const char* shown;
  };
  const Case cases[] = {
      {17, 3, 5, true, " 05.03.97 "},
      {17, 3, 5, false, " 03-05-97 "},
      {23, 11, 20, true, " 20.11.03 "},
      {20, 1, 1, false, " 01-01-00 "},
  };
  for (const Case& c : cases) {
    char field[11];
    // Packed as a DOS date with years counted from 1980: 17, 3, 5 gives 8704 + 96 + 5 = 8805, the
    // 5th of March 1997.
    filemenu::format_entry_date(static_cast<std::uint16_t>(c.year_field << 9 | c.month << 5 | c.day),
                                c.day_first, field);
    EXPECT_STREQ(field, c.shown);
  }
}

}  // namespace
