/*
 * Sorts an area number into past the end, unusable or usable; the record is read first because the
 * later checks use its fields.
 */
#include "outside/usable_area.h"

#include "host/data.h"
#include "support/file_name.h"

namespace outside {

AreaState read_usable_area(int number, host::FileAreaRecord& record) {
  if (host::file_area_read(number, record) == -1) return AreaState::kNoMoreAreas;
  // A removed area counts as unusable, not as the end, so a scan goes on to the areas behind it.
  if (area_removed(record) || !support::folder_is_usable(record.file_dir)) return AreaState::kNotUsable;
  return host::user_has_access(record.access) == 1 ? AreaState::kUsable : AreaState::kNotUsable;
}

}  // namespace outside
