// Directory search as DOS findfirst and findnext saw it: wildcard patterns, attributes, packed dates.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dos/dos_path.h"

namespace runtime {

inline constexpr int kAttribFolder = 0x10;
inline constexpr int kAttribArchive = 0x20;

/// One entry a directory search finds.
struct DirEntry {
  std::string name;      ///< as on disk
  std::uint32_t size;    ///< bytes, 0xFFFFFFFF for larger files
  std::uint16_t date;    ///< DOS packed date of the modification time
  std::uint16_t time;    ///< DOS packed time of the modification time
  std::uint8_t attrib;   ///< kAttribFolder for a folder, kAttribArchive for a file
};

/// The entries that a DOS pattern such as "C:\FILES\*.ZIP" names, in DOS search order (names
/// upper-cased, ties by their bytes). Attribute 0: plain files only, none whose name begins with
/// '.'; kAttribFolder adds folders. Empty when the folder is missing or cannot be read.
std::vector<DirEntry> dir_search(std::string_view pattern, int attributes, const DriveMap& map);

/// Whether a file name matches one pattern part by DOS wildcard rules ('*', '?', base and
/// extension apart), ignoring case (A-Z).
bool dos_wildcard_match(std::string_view name, std::string_view pattern);

/// DOS packed date (day 0-4, month 5-8, year-1980 9-15) of a moment in local time, clamped to
/// 1980-01-01 .. 2107-12-31.
std::uint16_t dos_date(std::time_t t);
/// DOS packed time (seconds/2 0-4, minute 5-10, hour 11-15) of a moment in local time, clamped
/// with the date (00:00:00 before 1980, 23:59:58 after 2107).
std::uint16_t dos_time(std::time_t t);

}  // namespace runtime
