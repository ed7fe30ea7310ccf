// Joining a file name that comes from data to its folder.
#pragma once

#include <cstddef>

namespace support {

/// 1 when `name` is a plain file name: not empty, not "." or "..", and without '/', '\\',
/// ':', '*' or '?'. A name from a listing, a tag or an index is never a path or a pattern.
int file_name_is_plain(const char* name);

/// Writes folder followed by name into `path` ("%s%s"); 0, with `path` empty, when the name
/// is not plain or the result would not fit.
int file_name_join(char* path, std::size_t size, const char* folder, const char* name);

}  // namespace support
