// "KALDORIN": the caller picks one of the file groups that hold an area they may use, by name.
#include <cstdio>

#include "host/data.h"
#include "outside/chooser.h"
#include "outside/groups_ini.h"
#include "outside/outside.h"
#include "outside/texts.h"
#include "outside/usable_area.h"

namespace outside {

namespace {

struct GroupRun {
  ChoiceList list;
  // Usable areas per group, indexed by group number; a group with 0 is left out of the list.
  int areas_in[256];
};

// Needs the list's numbers and count and areas_in filled in before.
void name_groups(GroupRun& run) {
  char path[160];
  std::snprintf(path, sizeof path, "%s%s", host::system_dir, kGroupNamesFile);
  for (int i = 0; i < run.list.count; ++i) {
    Choice& group = run.list.items[i];
    char key[8], name[61];
    std::snprintf(key, sizeof key, "%u", group.number);
    const OutsideTexts& texts = outside_texts();
    // A group without a name in the file is shown by its number, as in "Group 7".
    if (!host::ini_read_value(path, key, name, 60)) std::snprintf(name, sizeof name, texts.unnamed_group, group.number);
    int areas = run.areas_in[group.number];
    // Padding the name to 50 columns lines up the counts behind it.
    std::snprintf(group.name, sizeof group.name, "%-*.*s %4d %s", kGroupNameWidth, kGroupNameWidth, name, areas,
                  areas == 1 ? texts.one_area : texts.many_areas);
  }
}

}  // namespace

int group_chooser_main(int, char**) {
  GroupRun run{};
  run.list.title = outside_texts().group_chooser_title;
  host::FileAreaRecord record;
  AreaState state;
  // Unusable areas are passed over without ending the scan; only the end of the records stops it.
  for (int number = 1; (state = read_usable_area(number, record)) != AreaState::kNoMoreAreas; ++number) {
    if (state == AreaState::kUsable) ++run.areas_in[host::area_group(record)];
  }
  // Starts at 1 because choose() returns 0 for no choice. At most 255 groups are added, well below
  // kMaxChoices, in ascending order.
  for (int group = 1; group < 256; ++group) {
    if (run.areas_in[group]) run.list.items[run.list.count++].number = static_cast<std::uint16_t>(group);
  }
  name_groups(run);
  std::uint16_t chosen = choose(run.list, host::user_get16(host::user, host::kUserCurrentGroup));
  // After a 0 the caller's current group stays as it was.
  if (chosen) host::user_set16(host::user, host::kUserCurrentGroup, chosen);
  return 0;
}

}  // namespace outside
