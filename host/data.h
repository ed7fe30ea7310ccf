// Host variables and data services: user record, file areas, menu functions, log, INI, tags.
#pragma once

#include <cstdint>

#include "host/records.h"
#include "host/terminal.h"
#include "host/user_record.h"

namespace host {

// Host variables, set before a module's main runs.
extern std::uint8_t user[kUserRecordSize];  ///< the caller's record, read and written in place
extern std::uint8_t call_date[3];           ///< today: day, month, two-digit year
extern std::uint16_t node_number;
extern char system_dir[128];                ///< ends in its separator
inline constexpr std::size_t kAddonDirOffset = 1287;
extern std::uint8_t host_config[kAddonDirOffset + 128];  ///< addon_dir is the string at 1287
extern void* remote_line;                   ///< non-null while a remote caller is connected
/// The language of every text on the caller's screen, from board.ini.
enum class Language : std::uint8_t { kGerman, kEnglish };
extern Language language;

/// The string at offset 1287 of host_config.
inline const char* addon_dir() { return reinterpret_cast<const char*>(host_config + kAddonDirOffset); }

/// Reads the record of a 1-based area number; -1 when the area cannot be read.
int file_area_read(int area, FileAreaRecord& record);
/// 1 when the caller may use an area with this access field.
int user_has_access(const std::uint8_t (&access)[6]);

inline constexpr int kMenuShowScreen = 5;    ///< data: the screen's name
inline constexpr int kMenuDownload = 32;     ///< data: "*" for the tagged files
inline constexpr int kMenuRunModule = 60;    ///< data: the module's name
/// Runs a host menu function and returns when it is done.
void run_menu_function(int code, const char* data);

/// Adds one line to the host's log.
void log_write(int level, const char* format, ...) HOST_PRINTF_LIKE(2, 3);
/// Looks a key up in an INI file: 1 when found, with at most max_length characters copied.
/// REQUIRES: `value` holds max_length + 1 bytes.
int ini_read_value(const char* path, const char* key, char* value, int max_length);

/// Copies at most `max` tagged files; returns how many.
int tag_list_get(TaggedFile* files, int max);
/// Tags a file; 1 when tagged, 0 when the list is full.
int tag_list_add(const TaggedFile& file);
/// Removes the tag of that name (any case) in that area; the other tags keep their order.
void tag_list_remove(const TaggedFile& file);
void tag_list_clear();
/// 1 when that name (any case) is tagged in that area.
int tag_list_contains(const TaggedFile& file);

/// The file menu's last call before it leaves.
void host_final_call();
/// The keyword search reports a failed write with 1.
void host_flag_call(std::uint8_t flag);

}  // namespace host
