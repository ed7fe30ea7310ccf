#include "runtime/dos/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "runtime/dos/folder_names.h"
#include "support/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

struct SearchPattern {
  std::string_view folder, wildcard;
};

/// The pattern split after its last separator or drive colon.
SearchPattern split_pattern(std::string_view pattern) {
  std::size_t end = pattern.find_last_of("\\/:");
  if (end == std::string_view::npos) return {{}, pattern};
  return {pattern.substr(0, end + 1), pattern.substr(end + 1)};
}

/// The entry for a name in folder, or nullopt when the attributes leave it out or it is
/// unreadable (a broken link). stat follows links, so a link to a file counts as the file.
std::optional<DirEntry> entry_of(int folder_fd, const char* path, std::string name, int attributes) {
  struct stat info {};
  if (::fstatat(folder_fd, path, &info, 0) != 0) return std::nullopt;
  bool is_folder = S_ISDIR(info.st_mode);
  if (is_folder ? (attributes & kAttribFolder) == 0 : !S_ISREG(info.st_mode)) return std::nullopt;
  constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
  auto size = is_folder ? 0 : static_cast<std::uint32_t>(std::min<std::uintmax_t>(info.st_size, kMaxSize));
  return DirEntry{std::move(name), size, dos_date(info.st_mtime), dos_time(info.st_mtime),
                  static_cast<std::uint8_t>(is_folder ? kAttribFolder : kAttribArchive)};
}

std::optional<DirEntry> entry_of(const fs::path& folder, std::string name, int attributes) {
  fs::path path = folder / name;
  return entry_of(AT_FDCWD, path.c_str(), std::move(name), attributes);
}

void sort_in_dos_order(std::vector<DirEntry>& entries) {
  struct Keyed {
    std::string upper;
    DirEntry entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(entries.size());
  for (DirEntry& e : entries) keyed.push_back({support::ascii_upper(e.name), std::move(e)});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.upper != b.upper ? a.upper < b.upper : a.entry.name < b.entry.name;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].entry);
}

}  // namespace

std::vector<DirEntry> dir_search(std::string_view pattern, int attributes, const DriveMap& map) {
  SearchPattern parts = split_pattern(pattern);
  std::optional<fs::path> folder = parts.folder.empty() ? map.board_dir : resolve_dos_path(parts.folder, map);
  std::vector<DirEntry> found;
  if (!folder) return found;
  // A plain name needs no pass over its folder (the classifiers look up one name per listing
  // line): the folder's names are known whatever their case. A name ending in '.' also names
  // the same name without it, which only a pass finds.
  bool wildcard = parts.wildcard.find_first_of("*?") != std::string_view::npos;
  if (!wildcard && !parts.wildcard.empty() && parts.wildcard.front() != '.' && parts.wildcard.back() != '.') {
    if (!folder_names_kept(folder->native())) {
      if (auto entry = entry_of(*folder, std::string(parts.wildcard), attributes)) return {std::move(*entry)};
    }
    for (std::string& name : folder_entries_named(folder->native(), parts.wildcard)) {
      if (auto entry = entry_of(*folder, std::move(name), attributes)) found.push_back(std::move(*entry));
    }
    return found;
  }
  // Each entry is looked at relative to the open folder, not by its whole path.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder->c_str()), ::closedir);
  if (!dir) return found;
  while (const dirent* item = ::readdir(dir.get())) {
    std::string name = item->d_name;
    // Linux hides names beginning with '.'; a DOS search never showed hidden files by default.
    if (name.front() == '.' || !dos_wildcard_match(name, parts.wildcard)) continue;
    if (auto entry = entry_of(::dirfd(dir.get()), item->d_name, std::move(name), attributes)) {
      found.push_back(std::move(*entry));
    }
  }
  sort_in_dos_order(found);
  return found;
}

}  // namespace runtime
