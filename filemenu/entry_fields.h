// The date and size columns of a file entry row.
#pragma once

#include <cstdint>

namespace filemenu {

/// " dd.mm.yy " when `day_first`, else " mm-dd-yy ", from a DOS packed date.
void format_entry_date(std::uint16_t dos_date, bool day_first, char (&field)[11]);

/// Five columns: "999k ", "1.0M " up to 9,999 kilobytes, "%3dM " from 10,000 kilobytes,
/// "1.0G " from 1,000 megabytes.
void format_entry_size(std::uint32_t bytes, char (&field)[6]);

}  // namespace filemenu
