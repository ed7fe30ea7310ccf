// Tagging and untagging the entry under the cursor through the host's tagged-file list.
#pragma once

#include "filemenu/menu_run.h"
#include "host/records.h"

namespace filemenu {

/// Whether the entry's name fits a tag record; a longer one would tag a different name.
bool entry_taggable(const PageEntry& entry);
/// The tag record of an entry. REQUIRES: entry_taggable(entry).
host::TaggedFile entry_tag(const PageEntry& entry);

/// Removes the tag of that name (any letter case) in that area, keeping the others in their
/// order.
void untag(const host::TaggedFile& file);

/// Tags the cursor entry or removes its tag, redraws its mark and the summary.
void toggle_tag(MenuRun& run);

}  // namespace filemenu
