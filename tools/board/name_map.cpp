/*
 * Reads and writes the text map beside a listing; a line has the DOS name first, while the map in
 * memory is keyed by the long name.
 */
#include "tools/board/name_map.h"

#include <sstream>

#include "runtime/board/durable_file.h"
#include "tools/board/area_file.h"
#include "tools/board/file_bytes.h"

namespace tools {

std::filesystem::path name_map_path(const std::filesystem::path& listing) {
  std::filesystem::path path = listing;
  path += kNameMapSuffix;
  return path;
}

std::map<std::string, std::string> read_name_map(const std::filesystem::path& listing) {
  std::map<std::string, std::string> names;
  std::istringstream lines(read_bytes(name_map_path(listing)));
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t blank = line.find(' ');
    if (line.empty() || line.front() == ';' || blank == std::string::npos) continue;
    // Split at the first blank, so the long name may hold blanks itself: "READMEFI.TXT read me
    // first.txt" gives the key "read me first.txt".
    names[line.substr(blank + 1)] = line.substr(0, blank);
  }
  return names;
}

bool write_name_map(const std::filesystem::path& listing, const std::map<std::string, std::string>& names) {
  // The leading ';' makes read_name_map skip this line.
  std::string text = "; DOS names given by quilmar-board import --rename: DOSNAME name on disk (a hard link)\n";
  for (const auto& [long_name, dos] : names) text += dos + " " + long_name + "\n";
  return runtime::replace_file(name_map_path(listing), text.data(), text.size());
}

}  // namespace tools
