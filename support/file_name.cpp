/*
 * Checks folder and name before joining them; no separator is added, so the folder must bring its
 * own.
 */
#include "support/file_name.h"

#include <cstdio>
#include <cstring>

namespace support {

int file_name_is_plain(const char* name) {
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 0;
  return std::strpbrk(name, "/\\:*?") == nullptr ? 1 : 0;
}

int folder_is_usable(const char* folder) { return std::strlen(folder) > 2 ? 1 : 0; }

int file_name_join(char* path, std::size_t size, const char* folder, const char* name) {
  if (size == 0) return 0;
  path[0] = '\0';
  if (!file_name_is_plain(name) || !folder_is_usable(folder)) return 0;
  int n = std::snprintf(path, size, "%s%s", folder, name);
  // snprintf returns the length it needed: with size 8, an n of 8 has already lost its last
  // character to the NUL.
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    path[0] = '\0';
    return 0;
  }
  return 1;
}

}  // namespace support
