/*
 * Brings two-digit years and DOS packed dates to whole years and compares dates by year, then
 * month, then day.
 */
#include "search/newfiles/file_date.h"

namespace search {

int whole_year(int two_digit_year) {
  return two_digit_year >= 80 ? 1900 + two_digit_year : 2000 + two_digit_year;
}

CalendarDate dos_file_date(std::uint16_t packed) {
  // 0x2A65 gives day 5, month 3, year 1980 + 21 = 2001.
  return {packed & 0x1F, (packed >> 5) & 0x0F, 1980 + (packed >> 9)};
}

bool file_is_new(const CalendarDate& file, const CalendarDate& since) {
  if (file.year != since.year) return file.year > since.year;
  if (file.month != since.month) return file.month > since.month;
  return file.day >= since.day;
}

}  // namespace search
