// DOS names for files whose names on disk are longer than 8.3: a hard link beside each, never
// a rename (the board's own file base may use the name) nor a symbolic link (downloads refuse
// those), recorded in the listing's map file.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/dos/dir_search.h"

namespace tools {

struct DosNames {
  std::vector<std::pair<std::string, std::string>> names;  ///< (name on disk, its DOS name) in DOS order, old ones included
  std::vector<std::string> made;             ///< "DOSNAME = name on disk" for each link made now
  std::vector<std::string> failures;         ///< links that could not be made, and why
};

/// A DOS name for every file of `files` in `folder` that has none, reusing those the map
/// beside `listing` already gives; with `dry_run` no link is made. `taken` holds the
/// upper-case names already in use (on disk and in the listing).
DosNames give_dos_names(const std::filesystem::path& folder, const std::filesystem::path& listing,
                        const std::vector<runtime::DirEntry>& files, std::set<std::string> taken, bool dry_run);

}  // namespace tools
