// What the file menu knows during one run: a record made at its start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"
#include "support/key_input.h"

namespace filemenu {

enum class DownloadAction { kRunHxDl, kMenuFunction32 };

inline constexpr int kColorLines = 23;
inline constexpr int kLabelLines = 5;
inline constexpr int kLabelSize = 15;  // 14 characters and the terminator

/// QUILMAR.INI: colour n is the colour of line n; labels are lines 24 to 28.
struct FileMenuConfig {
  std::int16_t colors[kColorLines];
  char labels[kLabelLines][kLabelSize];
};
static_assert(sizeof(FileMenuConfig) == 122);
static_assert(offsetof(FileMenuConfig, labels) == 46);

/// The attribute of colour line `line` (1 to 23).
inline std::uint8_t menu_color(const FileMenuConfig& config, int line) {
  return static_cast<std::uint8_t>(config.colors[line - 1] & 0xFF);
}

struct MenuRun {
  DownloadAction download;
  const char* argument;          ///< the menu argument, "" when none was given
  std::uint16_t entry_area;      ///< field 896 at start, before the argument applied
  std::uint8_t first_dispatch_done;
  char listing_path[32];
  host::HostFile* listing;       ///< open read-only while the browser runs
  FileMenuConfig config;
  support::MenuKeys keys;
};

}  // namespace filemenu
