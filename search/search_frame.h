// The shape the three search modules share: start-up, the walk over the host's file areas, the
// admission of an area and the end. The listing scan is in listing_scan.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"
#include "host/records.h"
#include "search/listing_lines.h"
#include "support/result_listing.h"

namespace search {

struct SearchFrame;
/// Called at each matched listing line with the candidate's name (the new-files progress).
using MatchProgress = void (*)(SearchFrame& frame, const char* name);
/// A module's own admission test on top of the frame's; true admits the area.
using AreaTest = bool (*)(const host::FileAreaRecord& area);

/// What one search knows during its run: a record made at the module's start.
struct SearchFrame {
  std::uint16_t saved_area;      ///< user field 896 at start, put back at the end
  host::HostFile* result;        ///< the node's result listing, open "wt"
  host::HostFile* area_source;   ///< FILECFG.PRO (or the mask search's index), open "rb"
  host::FileAreaRecord area;     ///< the area being searched
  std::uint16_t area_number;     ///< 1-based number of `area`
  // The area whose header the result listing holds last; 0 before the first. Areas of the
  // walk come in rising order, so this also does the work of a per-area header flag.
  std::uint16_t header_area;
  std::uint16_t matches;         ///< matched listing lines over the whole search
  MatchProgress show_match;      ///< null when the module shows no per-match progress
  char area_dir[sizeof(host::FileAreaRecord::file_dir) + 1];  ///< file_dir ending in '\'
  ListingLines listing;          ///< the area listing the scan holds
};

/// Saves the caller's area, creates the result listing and shows the module's
/// header screen. Leaves the module when the result listing cannot be created.
void start_search(SearchFrame& frame, const char* header_screen);
/// Opens "%sFILECFG.PRO" of system_dir; leaves the module when it cannot.
void open_area_config(SearchFrame& frame);
/// Reads records until one the caller may use, shows its name and sets
/// area_dir. False at the end of FILECFG.PRO (a short last record included).
bool next_area(SearchFrame& frame, AreaTest extra_test);
/// The frame's own admission: the caller's access and a file_dir longer than 2 characters.
bool area_admitted(const host::FileAreaRecord& area);
/// Writes the area's name from column 1 of the cursor's row and clears the rest of the row.
void show_area_name(const host::FileAreaRecord& area);
/// Shows the name of the frame's area as show_area_name does, while the result listing holds no
/// header of that area.
void show_area_until_header(const SearchFrame& frame);
/// Ends the search: writes the end line, closes the area source and the result listing and
/// puts the caller's area back.
void end_search(SearchFrame& frame, const char* end_line);

/// Whether the line begins with the name, A to Z compared without regard to case (DOS names
/// are upper case, listings and disks often not).
bool begins_with_name(const char* line, const char* name);
/// A listing line matched the name: writes the area header before the area's first match, makes
/// the area the caller's current one (the line classifier reads its record through it), counts
/// the match and shows the module's progress.
void note_match(SearchFrame& frame, const char* name);

/// A module's input shorter than this ends it.
inline constexpr std::size_t kShortestInput = 3;
/// The colour of the header screens' input fields: bright white on blue.
inline constexpr std::uint8_t kInputFieldColor = 0x1F;

/// The caller's input, upper case, in the header screen's field at column 34 of `row`; leaves
/// the module when it is shorter than kShortestInput. REQUIRES: `buffer` holds max_length + 1.
void take_input(char* buffer, int max_length, int row);

}  // namespace search
