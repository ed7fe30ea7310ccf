// What the new-files search knows during one run: a record made at the module's start.
#pragma once

#include <cstdint>

#include "host/files.h"
#include "search/newfiles/file_date.h"
#include "search/search_frame.h"
#include "support/key_input.h"

namespace search {

/// The date being edited: two digits, a separator, two digits, a separator, two digits.
struct DateField {
  char text[9];           ///< eight characters and the terminator
  std::int16_t position;  ///< characters filled in; 8 is complete
  char separator;         ///< '.' for day.month.year, '-' for month-day-year
};

struct NewFilesRun {
  SearchFrame frame;
  support::DoorKeys keys;  ///< the key reader's state and the local-key hook's data
  DateField field;
  CalendarDate since;      ///< the chosen date; files of that day and later are new
  host::FindData found;    ///< the directory search through the area's folder
  char pattern[sizeof(SearchFrame::area_dir) + 4];  ///< the folder and "*.*"
};

/// The date field on the header screen: proposes the new-files date, lets the caller edit it,
/// stores today as the next proposal and returns the chosen date. Leaves the module on ESC or
/// "-", and on an incomplete or invalid date.
CalendarDate take_date(NewFilesRun& run);

}  // namespace search
