#include "runtime/dos/dos_path.h"

#include <sys/stat.h>

#include <vector>

#include "runtime/dos/folder_names.h"
#include "support/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparators = "\\/";

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_dot_part(std::string_view part) { return part == "." || part == ".."; }

void append_part(std::string& path, std::string_view part) {
  if (path.empty() || path.back() != '/') path += '/';
  path += part;
}

/// Calls take(part, rest) for each part of a path between separators, rest being the path
/// from that part on.
template <typename Take>
void for_each_part(std::string_view path, Take take) {
  while (!path.empty()) {
    std::size_t end = std::min(path.find_first_of(kSeparators), path.size());
    if (end > 0) take(path.substr(0, end), path);
    path.remove_prefix(std::min(end + 1, path.size()));
  }
}

/// The entry of folder that part names: itself when it exists, else the first entry in byte
/// order equal to it without regard to case, else part as written so that it can be created.
void append_entry(std::string& folder, std::string_view part, bool likely_missing = false) {
  if (is_dot_part(part)) return append_part(folder, part);
  std::vector<std::string> named = folder_entries_named(folder, part, likely_missing);
  append_part(folder, named.empty() ? part : std::string_view(named.front()));
}

bool entry_exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

fs::path find_in_folder(const fs::path& folder, std::string_view name) {
  std::string path = folder.native();
  append_entry(path, name);
  return path;
}

std::optional<DosPathLookup> DosPathLookup::start(std::string_view path, const DriveMap& map) {
  if (path.empty()) return std::nullopt;
  std::string native;
  if (path.size() >= 2 && path[1] == ':' && is_ascii_letter(path[0])) {
    native = map.drives[support::ascii_upper(path[0]) - 'A'].native();
    path.remove_prefix(2);
  } else if (path.front() == '\\') {
    native = map.drives['C' - 'A'].native();
  } else if (path.front() == '/') {
    native = "/";
  } else {
    native = map.board_dir.native();
  }
  if (native.empty()) return std::nullopt;
  native.reserve(native.size() + path.size() + 1);
  DosPathLookup lookup;
  for_each_part(path, [&](std::string_view part, std::string_view rest) {
    if (is_dot_part(part) || !folder_may_hold_as_written(native, part)) return append_entry(native, part);
    if (!lookup.on_trust()) {
      lookup.checked_length_ = native.size();
      lookup.trusted_ = rest;
    }
    append_part(native, part);
  });
  lookup.guess_ = std::move(native);
  return lookup;
}

std::string DosPathLookup::looked_up() const {
  std::string path = guess_.substr(0, checked_length_);
  for_each_part(trusted_, [&](std::string_view part, std::string_view rest) {
    // The guess most often fails at its last part: then that folder has to be read anyway.
    append_entry(path, part, part.size() == rest.size());
  });
  return path;
}

std::string DosPathLookup::resolved() const { return !on_trust() || entry_exists(guess_) ? guess_ : looked_up(); }

std::optional<fs::path> resolve_dos_path(std::string_view path, const DriveMap& map) {
  std::optional<DosPathLookup> lookup = DosPathLookup::start(path, map);
  if (!lookup) return std::nullopt;
  return lookup->resolved();
}

}  // namespace runtime
