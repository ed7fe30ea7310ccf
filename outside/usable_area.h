// The areas a caller may use, as the choosers list them.
#pragma once

#include "host/records.h"

namespace outside {

enum class AreaState { kUsable, kNotUsable, kNoMoreAreas };

/// Reads area `number`; kNoMoreAreas past the last record.
AreaState read_usable_area(int number, host::FileAreaRecord& record);

/// A removed area keeps its place as a blank record, so that no later area's number moves.
inline bool area_removed(const host::FileAreaRecord& record) { return !record.name[0] && !record.file_dir[0]; }

}  // namespace outside
