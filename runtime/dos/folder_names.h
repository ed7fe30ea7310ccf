// The names of the folders in use, read once and kept while the folder is unchanged, so that
// finding a name whatever its case costs one stat of the folder and a hash probe instead of a
// pass over the folder (boards copied from DOS often hold lower-case names).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// The entries of `folder` that `part` names: just `part` when an entry of exactly that name
/// exists, else every entry equal to it without regard to case (A-Z), in byte order; empty
/// when there is none. A folder is read again when its modification time or identity changes.
std::vector<std::string> folder_entries_named(const std::filesystem::path& folder, std::string_view part);
/// Whether the names of `folder` are kept, so that a name is found without a stat of its own.
bool folder_names_kept(const std::filesystem::path& folder);

}  // namespace runtime
