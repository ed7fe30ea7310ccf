/*
 * Gives each file whose name is no DOS name a hard link with a short one, reusing the link that
 * the listing's map records while both names still lead to the same file.
 */
#include "tools/board/long_names.h"

#include "tools/board/dos_name.h"
#include "tools/board/name_map.h"

namespace tools {

namespace fs = std::filesystem;

DosNames give_dos_names(const fs::path& folder, const fs::path& listing, const std::vector<runtime::DirEntry>& files,
                        std::set<std::string> taken, bool dry_run) {
  DosNames result;
  std::map<std::string, std::string> old = read_name_map(listing);
  for (const runtime::DirEntry& entry : files) {
    if (is_dos_name(entry.name)) continue;
    std::error_code ec;
    auto known = old.find(entry.name);
    if (known != old.end() && fs::equivalent(folder / known->second, folder / entry.name, ec)) {
      result.names.emplace_back(entry.name, known->second);
      continue;
    }
    std::string dos = make_dos_name(entry.name, taken);
    // Reserved at once, even in a dry run, so that the next make_dos_name call sees the name as in
    // use.
    taken.insert(dos);
    if (!dry_run) fs::create_hard_link(folder / entry.name, folder / dos, ec);
    if (ec) {
      result.failures.push_back(entry.name + ": no hard link " + dos + " (" + ec.message() + ")");
      continue;
    }
    result.names.emplace_back(entry.name, dos);
    result.made.push_back(dos + " = " + entry.name);
  }
  return result;
}

}  // namespace tools
