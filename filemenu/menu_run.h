// What the file menu knows during one run: a record made at its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/files.h"
#include "support/key_input.h"
#include "support/menu_config.h"
#include "support/menu_screen.h"

namespace filemenu {

enum class DownloadAction { kRunHxDl, kMenuFunction32 };

/// The node status text, the log line and the title row.
inline constexpr const char* kMenuTitle = "File Menu - Quilmar 1.6";

using support::FileMenuConfig;
using support::menu_color;
using support::menu_label;
using support::MenuColor;
using support::MenuLabel;

using support::kFirstPageRow;  // screen row of page row 0
using support::kPageRows;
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
  bool cursor_to_last;         ///< a completed page puts the cursor on its last entry
  BrowserState state;
  std::int32_t number;         ///< the page's place in the listing, 0 for the first
};

struct MenuRun {
  DownloadAction download;
  const char* argument;          ///< the menu argument, "" when none was given
  std::uint16_t entry_area;      ///< field 896 at start, before the argument applied
  bool first_dispatch_done;
  /// A search started from the browser is on screen: its quit shows this area again.
  bool in_browser_search;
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
