// Large generated boards for the benchmarks: many areas, listings with continuation lines and
// realistic name and description lengths, dated files on disk and the file index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

struct BoardShape {
  int areas = 1000;           ///< areas after the board's own uploads area (area 1)
  int files = 200'000;        ///< files over all these areas, spread evenly
  bool lower_case = false;    ///< folder and file names in lower case on disk (listings stay upper)
  std::uint32_t seed = 1994;
};

/// The caller the generated boards know, with access to every area.
inline constexpr const char* kBenchCaller = "Bench Caller";

/// Writes a board of that shape into `dir`, which must not hold one yet. False with `error`.
bool generate_board(const std::filesystem::path& dir, const BoardShape& shape, std::string& error);

/// The area listing of each generated area (areas 2 onward), as paths on disk.
std::filesystem::path area_listing(const std::filesystem::path& dir, const BoardShape& shape, int index);
/// The folder of a generated area on disk.
std::filesystem::path area_folder(const std::filesystem::path& dir, const BoardShape& shape, int index);

}  // namespace bench
