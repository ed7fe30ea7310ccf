// Joining a file name that comes from data to its folder.
#pragma once

#include <cstddef>

namespace support {

/// 1 when `name` is a plain file name: not empty, not "." or "..", and without '/', '\\',
/// ':', '*' or '?'. A name from a listing, a tag or an index is never a path or a pattern.
int file_name_is_plain(const char* name);

/// 1 when an area's `file_dir` can be its folder: more than 2 characters. A shorter one ("",
/// "C:") would put the area's names among the board's own files, so such an area is passed over.
int folder_is_usable(const char* folder);

/// Writes folder followed by name into `path` ("%s%s"); 0, with `path` empty, when the name
/// is not plain, the folder not usable or the result would not fit.
int file_name_join(char* path, std::size_t size, const char* folder, const char* name);

}  // namespace support
