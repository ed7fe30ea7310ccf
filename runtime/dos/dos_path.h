// DOS paths on Linux: drive letters through a map, either separator, names found whatever their case.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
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

}  // namespace runtime
