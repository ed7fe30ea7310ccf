// The DOS names the board tool gave to files whose own names are longer than 8.3: a map file
// beside the listing, one "DOSNAME long name" line each, the DOS name a hard link to the file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tools {

/// Long name on disk to its DOS name; empty when there is no map.
std::map<std::string, std::string> read_name_map(const std::filesystem::path& listing);

/// Writes the map beside the listing; false when it cannot.
bool write_name_map(const std::filesystem::path& listing, const std::map<std::string, std::string>& names);

/// The map file of a listing.
std::filesystem::path name_map_path(const std::filesystem::path& listing);

}  // namespace tools
