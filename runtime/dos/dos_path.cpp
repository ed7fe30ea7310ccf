#include "runtime/dos/dos_path.h"

#include <string>
#include <system_error>

#include "runtime/dos/folder_names.h"
#include "support/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparators = "\\/";

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// The entry of folder that part names: itself when it exists, else the first entry in byte
/// order equal to it without regard to case, else part as written so that it can be created.
fs::path find_entry(const fs::path& folder, std::string_view part) {
  if (part == "." || part == "..") return folder / part;
  std::vector<std::string> named = folder_entries_named(folder, part);
  return folder / (named.empty() ? std::string(part) : named.front());
}

}  // namespace

fs::path find_in_folder(const fs::path& folder, std::string_view name) { return find_entry(folder, name); }

std::optional<fs::path> resolve_dos_path(std::string_view path, const DriveMap& map) {
  if (path.empty()) return std::nullopt;
  fs::path resolved;
  if (path.size() >= 2 && path[1] == ':' && is_ascii_letter(path[0])) {
    resolved = map.drives[support::ascii_upper(path[0]) - 'A'];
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
