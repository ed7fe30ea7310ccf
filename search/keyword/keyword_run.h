// What the keyword search knows during one run: a record made at the module's start.
#pragma once

#include <cstdint>
#include <string>

#include "host/files.h"
#include "search/listing_pieces.h"
#include "search/name_run.h"
#include "search/search_frame.h"

namespace search {

inline constexpr int kKeywordLength = 26;     ///< the longest keyword the caller can type
inline constexpr int kScanLineSize = 200;     ///< a scan-pass piece: 199 characters and the terminator
inline constexpr int kEntryNameLength = 15;   ///< an entry's name is cut to this for the hits file
inline constexpr int kNameLineSize = 20;      ///< a hits-file line: 19 characters and the terminator

// The write pass gathers the hit names, entry names, in runs of names.
static_assert(kEntryNameLength <= kLongestName);

struct NameScan;

struct KeywordRun {
  SearchFrame frame;
  char keyword[kKeywordLength + 1];   ///< upper case, as the line input returns it
  char scan_line[kScanLineSize];      ///< upper-cased in place
  char current_name[kEntryNameLength + 1];  ///< the entry the scan pass is in; "" before one
  std::uint16_t hits;                 ///< over the whole search, as the progress line shows it
  char hits_path[32];                 ///< the node's file of hit names on drive C
  std::string hit_names;              ///< the names of the area's hits, each ending in "\n"
  bool scanned;                       ///< whether any area's scan pass has run
  char name_line[kNameLineSize];      ///< the write pass's current name
  char last_name[kNameLineSize];      ///< the name the write pass handled last
  NameRun* names;                     ///< the write pass's names, gathered for one scan
  NameScan* scan;                     ///< what that scan works with
};

/// The node's file of hit names, "C:\FOUND.<node>", so that nodes sharing drive C never
/// share it.
void name_hits_file(KeywordRun& run);
/// Leaves the names of the last area scanned in the node's file of hit names, as the search
/// ends.
void keep_hit_names(KeywordRun& run);

enum class ScanPass { kCollected, kPassedOver, kStopped };
/// Scan pass: collects the name of the entry of every line holding the keyword. kStopped when a
/// key ended the search; kPassedOver, logged, when the area listing cannot be opened.
ScanPass scan_pass(KeywordRun& run);
/// The scan pass proper over the area's listing as `pieces` cut it, in pieces of at most 199
/// characters: notes a hit for every piece holding the keyword below an entry; false when a key
/// ended the search. A short listing is left held in run.frame.listing for the write pass.
bool collect_hits(KeywordRun& run, ListingPieces& pieces);
/// The line, upper-cased into run.scan_line, classified; an entry line's name becomes the
/// current name, and true is returned.
bool name_scan_line(KeywordRun& run, const char* line, std::size_t length);
/// One hit of the current name: kept for the write pass, counted and shown.
void note_hit(KeywordRun& run);

/// Write pass: the listing scan for each name collected, repeats next to each other dropped.
void write_pass(KeywordRun& run);

}  // namespace search
