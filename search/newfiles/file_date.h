// Dates of the new-files comparison, with whole years so that files from 2000 on compare right.
#pragma once

#include <cstdint>

namespace search {

struct CalendarDate {
  int day, month, year;  ///< year in full, 1980 and on
};

/// The whole year of a two-digit year: 80 to 99 are 1980 to 1999, 00 to 79 are 2000 to 2079.
int whole_year(int two_digit_year);
/// The date of a DOS packed date (day bits 0-4, month 5-8, years since 1980 in 9-15).
CalendarDate dos_file_date(std::uint16_t packed);
/// Whether a file of date `file` counts as new since `since`; a file of that very day does.
bool file_is_new(const CalendarDate& file, const CalendarDate& since);

}  // namespace search
