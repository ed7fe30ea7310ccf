/*
 * Builds tag records from page entries; the name is copied without its terminator into a zeroed
 * record.
 */
#include "filemenu/entry_tag.h"

#include <cstring>

namespace filemenu {

bool entry_taggable(const PageEntry& entry) { return std::strlen(entry.name) <= kTaggableNameLength; }

host::TaggedFile entry_tag(const PageEntry& entry) {
  host::TaggedFile file{};
  std::memcpy(file.name, entry.name, std::strlen(entry.name));
  host::set_tagged_area(file, entry.area);
  return file;
}

}  // namespace filemenu
