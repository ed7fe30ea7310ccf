/*
 * Flips the cursor entry's tag in the host's list, then redraws the mark to match the outcome and
 * the summary from the list.
 */
#include "filemenu/tagging.h"

#include "filemenu/entry_tag.h"
#include "filemenu/page_marks.h"
#include "filemenu/summary.h"
#include "host/data.h"

namespace filemenu {

void toggle_tag(MenuRun& run) {
  const PageEntry& entry = run.page.entries[run.page.cursor - 1];
  host::user_set16(host::user, host::kUserCurrentArea, entry.area);
  if (entry_taggable(entry)) {
    host::TaggedFile file = entry_tag(entry);
    if (host::tag_list_contains(file) == 1) {
      host::tag_list_remove(file);
      draw_mark(run.config, entry, false);
    } else if (host::tag_list_add(file) == 1) {
      // Drawn only once the list took the file; a full list leaves the mark untagged.
      draw_mark(run.config, entry, true);
    }
  }
  draw_summary(run.config);
}

}  // namespace filemenu
