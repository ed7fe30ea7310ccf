// DOS paths on Linux: drive letters through a map, either separator, names found whatever their case.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// Where each DOS drive letter lives on disk, and the folder relative paths start from.
struct DriveMap {
  std::filesystem::path board_dir;               ///< absolute
  std::array<std::filesystem::path, 26> drives;  ///< absolute, index 0 is A:; empty: no such drive
};

/// The native path of a DOS path ("C:\FILES\X.ZIP", "C:X", "\X") or a native one ("/srv/x", "x"
/// relative to the board folder). A part with no exact entry takes the first entry in byte order
/// that matches it without regard to case, or stays as written. nullopt for an empty path or an
/// unmapped drive.
std::optional<std::filesystem::path> resolve_dos_path(std::string_view path, const DriveMap& map);

/// The entry of `folder` that `name` (one part, no separators) names, found as resolve_dos_path
/// finds each part; `folder` / `name` when there is none.
std::filesystem::path find_in_folder(const std::filesystem::path& folder, std::string_view name);

/// resolve_dos_path in two steps, so that a path on disk as written costs no stat per part.
/// First a guess: each part that the kept names of its folder do not contradict is taken as
/// written; then, only when the guess turns out not to be on disk, the parts from the first
/// one taken on trust are looked up one by one.
class DosPathLookup {
 public:
  /// nullopt for an empty path or an unmapped drive.
  static std::optional<DosPathLookup> start(std::string_view path, const DriveMap& map);

  /// The guess, a native path; when on_trust(), it is the path only if an entry is there.
  const std::string& guess() const { return guess_; }
  /// Whether some part of the guess was taken as written without a check.
  bool on_trust() const { return !trusted_.empty(); }
  /// The path as resolve_dos_path gives it, once the guess is known not to be on disk.
  std::string looked_up() const;
  /// The path as resolve_dos_path gives it: the guess, checked with one stat when on trust.
  std::string resolved() const;

 private:
  std::string guess_;
  std::size_t checked_length_ = 0;  ///< of the guess before the first part taken on trust
  std::string trusted_;             ///< the DOS path from that part on
};

}  // namespace runtime
