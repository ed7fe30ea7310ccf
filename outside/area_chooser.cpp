// "KALDOMEX": the caller picks an area of the current group that they may use; when the group
// holds none of them, every area they may use is offered.
#include <cstring>

#include "host/data.h"
#include "outside/chooser.h"
#include "outside/outside.h"
#include "outside/texts.h"
#include "outside/usable_area.h"

namespace outside {

namespace {

void collect(ChoiceList& list, int group) {
  host::FileAreaRecord record;
  AreaState state;
  for (int number = 1; (state = read_usable_area(number, record)) != AreaState::kNoMoreAreas; ++number) {
    if (state != AreaState::kUsable || (group && host::area_group(record) != group) || list.count >= kMaxChoices) continue;
    Choice& area = list.items[list.count++];
    area.number = static_cast<std::uint16_t>(number);
    std::memcpy(area.name, record.name, sizeof area.name);
  }
}

}  // namespace

int area_chooser_main(int, char**) {
  ChoiceList list{};
  list.title = outside_texts().area_chooser_title;
  collect(list, host::user_get16(host::user, host::kUserCurrentGroup));
  if (list.count == 0) collect(list, 0);
  std::uint16_t chosen = choose(list, host::user_get16(host::user, host::kUserCurrentArea));
  if (chosen) host::user_set16(host::user, host::kUserCurrentArea, chosen);
  return 0;
}

}  // namespace outside
