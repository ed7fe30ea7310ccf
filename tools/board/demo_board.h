// A board that shows the product well, in English: groups and areas, a few hundred files of
// real sizes and dates over the years, listings with download counters, descriptions that go
// on in continuation lines (each line fits its row whole), comments, an offline file and an
// area the demo caller may not use.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

/// The caller the demo runs as.
inline constexpr const char* kDemoCaller = "Demo Caller";

/// Writes the demo board into DIR (which must not hold a board yet).
bool write_demo_board(const std::filesystem::path& dir, std::string& error);

}  // namespace tools
