#include "support/mask_match.h"

#include <cstring>

namespace support {

namespace {

bool ends_part(char c) { return c == '.' || c == '\0'; }

}  // namespace

int mask_match(const char* name, const char* mask) {
  while (*mask != '\0') {
    if (*mask == '*') {
      // The star covers the rest of this part; whatever the mask holds up to its '.' is ignored.
      name = strchrnul(name, '.');
      do ++mask; while (!ends_part(*mask));
    } else if (*mask == '?') {
      if (!ends_part(*name)) ++name;
      ++mask;
    } else {
      if (*name == '\0' || *name != *mask) return 0;
      ++name;
      ++mask;
    }
  }
  return *name == '\0' ? 1 : 0;
}

}  // namespace support
