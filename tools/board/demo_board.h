// A board that shows the product well: groups and areas, a few hundred files of real sizes and
// dates over the years, listings with download counters, long and continued descriptions,
// comments, an offline file and an area the demo caller may not use.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

/// The caller the demo runs as.
inline constexpr const char* kDemoCaller = "Demo Caller";

/// Writes the demo board into DIR (which must not hold a board yet).
bool write_demo_board(const std::filesystem::path& dir, std::string& error);

}  // namespace tools
