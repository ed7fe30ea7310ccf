/*
 * Formats the date and size of a file into small fixed-width fields that the caller supplies.
 */
#include "filemenu/entry_fields.h"

#include <cstdio>

namespace filemenu {

namespace {

// The first two digits of a three-digit figure, as "d.dX ".
void one_decimal(std::uint32_t hundreds, char unit, char (&field)[6]) {
  std::snprintf(field, sizeof field, "%c.%c%c ", static_cast<char>('0' + hundreds / 100),
                static_cast<char>('0' + hundreds / 10 % 10), unit);
}

}  // namespace

void format_entry_date(std::uint16_t dos_date, bool day_first, char (&field)[11]) {
  unsigned day = dos_date & 0x1F;
  unsigned month = (dos_date >> 5) & 0x0F;
  // DOS counts years from 1980: 2024 is stored as 44, and (44 + 80) % 100 gives 24.
  unsigned year = ((dos_date >> 9) + 80) % 100;
  if (day_first) std::snprintf(field, sizeof field, " %02u.%02u.%02u ", day, month, year);
  else std::snprintf(field, sizeof field, " %02u-%02u-%02u ", month, day, year);
}

void format_entry_size(std::uint32_t bytes, char (&field)[6]) {
  std::uint32_t kilobytes = bytes / 1024;
  std::uint32_t megabytes = kilobytes / 1024;
  // Figures are cut, not rounded: 1,500,000 bytes are 1464 kilobytes, so one_decimal gets 1500000
  // / 10 / 1024 = 146 and writes "1.4M ". Dividing by 10 first avoids a multiplication that could
  // overflow 32 bits.
  if (kilobytes < 1000) std::snprintf(field, sizeof field, "%3uk ", static_cast<unsigned>(kilobytes));
  else if (kilobytes < 10000) one_decimal(bytes / 10 / 1024, 'M', field);
  else if (megabytes < 1000) std::snprintf(field, sizeof field, "%3uM ", static_cast<unsigned>(megabytes));
  else one_decimal(bytes / 10 / 1024 / 1024, 'G', field);  // 32 bits reach 4.0G at most
}

}  // namespace filemenu
