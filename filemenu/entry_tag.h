// The tag record of a page entry, as the marks and the tag toggle both need it.
#pragma once

#include "filemenu/menu_run.h"
#include "host/records.h"

namespace filemenu {

/// Whether the entry's name fits a tag record; a longer one would tag a different name.
bool entry_taggable(const PageEntry& entry);
/// The tag record of an entry. REQUIRES: entry_taggable(entry).
host::TaggedFile entry_tag(const PageEntry& entry);

}  // namespace filemenu
