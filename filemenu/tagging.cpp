#include "filemenu/tagging.h"

#include <cstring>

#include "filemenu/page_marks.h"
#include "filemenu/summary.h"
#include "host/data.h"

namespace filemenu {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// As the host's list compares names: A to Z without regard to case.
bool same_name(const char* a, const char* b) {
  for (; *a && upper(*a) == upper(*b); ++a, ++b) {
  }
  return upper(*a) == upper(*b);
}

}  // namespace

bool entry_taggable(const PageEntry& entry) { return std::strlen(entry.name) <= kTaggableNameLength; }

host::TaggedFile entry_tag(const PageEntry& entry) {
  host::TaggedFile file{};
  std::memcpy(file.name, entry.name, std::strlen(entry.name));
  host::set_tagged_area(file, entry.area);
  return file;
}

void untag(const host::TaggedFile& file) {
  host::TaggedFile files[host::kMaxTaggedFiles] = {};
  int count = host::tag_list_get(files, host::kMaxTaggedFiles);
  host::tag_list_clear();
  for (int i = 0; i < count; ++i) {
    files[i].name[sizeof files[i].name - 1] = '\0';
    if (files[i].name[0] != '\0' && !same_name(files[i].name, file.name)) host::tag_list_add(files[i]);
  }
}

void toggle_tag(MenuRun& run) {
  const PageEntry& entry = run.page.entries[run.page.cursor - 1];
  host::user_set16(host::user, host::kUserCurrentArea, entry.area);
  if (entry_taggable(entry)) {
    host::TaggedFile file = entry_tag(entry);
    if (host::tag_list_contains(file) == 1) {
      untag(file);
      draw_mark(run.config, entry, false);
    } else if (host::tag_list_add(file) == 1) {
      draw_mark(run.config, entry, true);
    }
  }
  draw_summary(run.config);
}

}  // namespace filemenu
