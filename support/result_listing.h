// The result listing: the node's file of found entries that a search module hands to the file
// menu. Its bytes are a contract between separately built modules.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace support {

/// An area-listing line: at most 249 characters and the terminator.
inline constexpr int kListingLineSize = 250;

/// Creates or truncates the node's result listing "c:\quilmar.<node>"; null when it cannot.
host::HostFile* open_result_listing(std::uint16_t node);
/// Writes the empty line, the bracketed area name and the "+" line that head an area's entries.
void write_area_header(host::HostFile* listing, const char* area_name);
/// Writes one matched area-listing line (as read, line end included when it has one) as an
/// entry line of that area, or unchanged as a raw line when it holds no space.
void write_entry(host::HostFile* listing, const char* line, std::uint16_t area);
/// Writes one continuation line of an area listing, split into a line and a "+" line when long.
void write_continuation(host::HostFile* listing, const char* line);
/// Writes the module's end text (an empty line and the end line) as the last thing in the file.
void write_end_line(host::HostFile* listing, const char* end_text);

}  // namespace support
