// What the file menu knows during one run: a record made at its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/files.h"
#include "support/key_input.h"

namespace filemenu {

enum class DownloadAction { kRunHxDl, kMenuFunction32 };

/// The node status text, the log line and the title row.
inline constexpr const char* kMenuTitle = "File Menu - Quilmar 1.6";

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
/// The label of QUILMAR.INI line `line` (24 to 28).
inline const char* menu_label(const FileMenuConfig& config, int line) {
  return config.labels[line - kColorLines - 1];
}

inline constexpr int kPageRows = 20;
inline constexpr int kFirstPageRow = 3;  // screen row of page row 0
inline constexpr int kNameSlotSize = 21;
/// The longest name a tag record holds.
inline constexpr std::size_t kTaggableNameLength = 12;

/// A file entry of the page on screen.
struct PageEntry {
  char name[kNameSlotSize];  ///< the line's text before its first blank, cut to 20
  std::uint16_t area;
  std::int16_t row;          ///< page row index, 0 to 19
};
static_assert(sizeof(PageEntry) == 26);
static_assert(offsetof(PageEntry, area) == 22);

enum class BrowserState : std::uint8_t { kFullPage, kFullPageNoFiles, kLastPage, kLastPageNoFiles };

/// The page on screen.
struct BrowserPage {
  PageEntry entries[kPageRows];
  std::int16_t next_row;       ///< the page row the next line goes to
  std::int16_t entry_count;
  std::int16_t cursor;         ///< entry number, 1 to entry_count
  std::uint8_t cursor_to_last; ///< a completed page puts the cursor on its last entry
  BrowserState state;
  std::int32_t number;         ///< the page's place in the listing, 0 for the first
};

struct MenuRun {
  DownloadAction download;
  const char* argument;          ///< the menu argument, "" when none was given
  std::uint16_t entry_area;      ///< field 896 at start, before the argument applied
  std::uint8_t first_dispatch_done;
  /// A search started from the browser is on screen: its quit shows this area again.
  std::uint8_t in_browser_search;
  std::uint16_t area_before_search;
  char listing_path[32];
  host::HostFile* listing;       ///< open read-only while the browser runs
  FileMenuConfig config;
  support::MenuKeys keys;
  std::uint16_t header_area;     ///< field 896 at browser start, shown in the header
  char header_area_name[80];
  BrowserPage page;
  /// Where in the listing each page began, from the first through the one on screen: going
  /// back is one seek, however far into the listing and however its lines wrapped.
  std::vector<std::int64_t> page_starts;
};

}  // namespace filemenu
