// The new-files comparison with whole years.
#include <gtest/gtest.h>

#include "search/newfiles/file_date.h"

namespace {

using search::CalendarDate;

// Checks the date arithmetic behind the new-files search with tables of cases: widening two-digit
// years, unpacking file dates and comparing a file's date with the chosen day.
TEST(FileDate, TwoDigitYearsAreWholeYearsFrom1980To2079) {
  const std::pair<int, int> cases[] = {{80, 1980}, {99, 1999}, {0, 2000}, {24, 2024}, {79, 2079}};
  for (const auto& [two_digits, year] : cases) EXPECT_EQ(search::whole_year(two_digits), year) << two_digits;
}

// The day fills the low five bits, the month the next four and the year the top seven: 22528 + 64
// + 29 reads as 29.2.2024.
TEST(FileDate, PackedDatesCountYearsFrom1980) {
  const std::pair<std::uint16_t, CalendarDate> cases[] = {
      {(0 << 9) | (1 << 5) | 1, {1, 1, 1980}},
      {(19 << 9) | (12 << 5) | 31, {31, 12, 1999}},
      {(44 << 9) | (2 << 5) | 29, {29, 2, 2024}},
      {(127 << 9) | (12 << 5) | 31, {31, 12, 2107}},
  };
  for (const auto& [packed, date] : cases) {
    CalendarDate got = search::dos_file_date(packed);
    EXPECT_EQ(got.day, date.day);
    EXPECT_EQ(got.month, date.month);
    EXPECT_EQ(got.year, date.year);
  }
}

// Year outranks month and month outranks day: 1.7.2024 is new although its day is below 15, and
// 31.5.2024 is not.
TEST(FileDate, AFileOfTheChosenDayOrLaterIsNew) {
  const CalendarDate since{15, 6, 2024};
  const std::pair<CalendarDate, bool> cases[] = {
      {{15, 6, 2024}, true},  {{14, 6, 2024}, false}, {{1, 7, 2024}, true},  {{31, 5, 2024}, false},
      {{1, 1, 2025}, true},   {{31, 12, 2023}, false}, {{31, 12, 1999}, false}, {{16, 6, 2024}, true},
  };
  for (const auto& [file, is_new] : cases) {
    EXPECT_EQ(search::file_is_new(file, since), is_new) << file.day << "." << file.month << "." << file.year;
  }
}

}  // namespace
