#include "runtime/dos/dos_path.h"

#include <string>
#include <unordered_map>
#include <system_error>

#include "runtime/dos/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparators = "\\/";

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// The matches found by scanning a folder, so that a board whose folders are in lower case
/// ("c/system" for C:\SYSTEM\) is not scanned again at every file a module opens. An entry is
/// trusted only while the name it gives still exists.
class MatchCache {
 public:
  std::optional<std::string> find(const std::string& key, const fs::path& folder) const {
    auto it = matches_.find(key);
    std::error_code error;
    if (it == matches_.end() || !fs::exists(fs::symlink_status(folder / it->second, error))) return std::nullopt;
    return it->second;
  }
  void add(std::string key, std::string name) {
    if (matches_.size() >= 4096) matches_.clear();
    matches_[std::move(key)] = std::move(name);
  }

 private:
  std::unordered_map<std::string, std::string> matches_;
};

/// The entry of folder that part names: itself when it exists, else the first entry in byte
/// order equal to it without regard to case, else part as written so that it can be created.
fs::path find_entry(const fs::path& folder, std::string_view part) {
  fs::path exact = folder / part;
  std::error_code error;
  if (part == "." || part == ".." || fs::exists(fs::symlink_status(exact, error))) return exact;
  static MatchCache cache;
  std::string key = folder.string() + '\0' + ascii_upper(part);
  if (auto cached = cache.find(key, folder)) return folder / *cached;
  std::optional<std::string> match;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (ascii_equal_ignoring_case(name, part) && (!match || name < *match)) match = std::move(name);
  }
  if (!match) return exact;
  cache.add(std::move(key), *match);
  return folder / *match;
}

}  // namespace

fs::path find_in_folder(const fs::path& folder, std::string_view name) { return find_entry(folder, name); }

std::optional<fs::path> resolve_dos_path(std::string_view path, const DriveMap& map) {
  if (path.empty()) return std::nullopt;
  fs::path resolved;
  if (path.size() >= 2 && path[1] == ':' && is_ascii_letter(path[0])) {
    resolved = map.drives[ascii_upper(path[0]) - 'A'];
    path.remove_prefix(2);
  } else if (path.front() == '\\') {
    resolved = map.drives['C' - 'A'];
  } else if (path.front() == '/') {
    resolved = "/";
  } else {
    resolved = map.board_dir;
  }
  if (resolved.empty()) return std::nullopt;
  while (!path.empty()) {
    std::size_t end = std::min(path.find_first_of(kSeparators), path.size());
    if (end > 0) resolved = find_entry(resolved, path.substr(0, end));
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return resolved;
}

}  // namespace runtime
