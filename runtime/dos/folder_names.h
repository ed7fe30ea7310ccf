// The names of the folders in use, read once and kept while the folder is unchanged, so that
// finding a name whatever its case costs one stat of the folder and a hash probe instead of a
// pass over the folder (boards copied from DOS often hold lower-case names).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// The entries of `folder` that `part` names: just `part` when an entry of exactly that name
/// exists, else every entry equal to it without regard to case (A-Z), in byte order; empty
/// when there is none. A folder is read again when its modification time or identity changes.
/// A folder whose names are not kept is read only when `part` is not there as written, unless
/// `likely_missing` says that a look-up just found nothing there.
std::vector<std::string> folder_entries_named(std::string_view folder, std::string_view part,
                                              bool likely_missing = false);
/// Whether the names of `folder` are kept, so that a name is found without a stat of its own.
bool folder_names_kept(std::string_view folder);
/// Whether nothing known says `part` is not in `folder` as written: the folder's names are not
/// kept, or held it when last read. Costs no stat, so the answer stands only once a path
/// through that entry is found on disk.
bool folder_may_hold_as_written(std::string_view folder, std::string_view part);

}  // namespace runtime
