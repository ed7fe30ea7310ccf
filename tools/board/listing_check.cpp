/*
 * Compares an area's listing with its folder in two passes. The first goes through the listing's
 * lines, reports those the modules read in another sense and collects the entry names. The second
 * goes through the folder and needs that complete set to tell which files have no entry. Names are
 * compared in upper case, since listing and disk may differ in case. Findings are appended to the
 * caller's two vectors.
 */
#include "tools/board/listing_check.h"

#include <set>

#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"
#include "tools/board/area_file.h"
#include "tools/board/dos_name.h"
#include "tools/board/file_bytes.h"
#include "tools/board/listing_form.h"
#include "tools/board/name_map.h"

namespace tools {

namespace {

constexpr const char* kImportHint = " (quilmar-board import rewrites it)";

// The problem of one line, empty when the modules read it as meant.
std::string line_problem(const ListingLine& line) {
  switch (line.form) {
    case LineForm::kBarLine:
      return "a \"|\" continuation line: the modules show it as an information line, not as the description above" +
             std::string(kImportHint);
    case LineForm::kIndented:
      return "description text led by blanks: the modules show it as an information line, not as the description above" +
             std::string(kImportHint);
    case LineForm::kTabLed:
      return "starts with a tab: the modules take it for the entry of a file that is not there" + std::string(kImportHint);
    case LineForm::kEntry: {
      std::string name = entry_name(line.text);
      // Length is tested apart from the DOS form because it has its own consequence:
      // "ANNUAL-REPORT.TXT" with 17 characters gets this message, "MY+FILE.ZIP" with 11 gets the
      // one below.
      if (name.size() > 12) return "name " + name + " is longer than 12 characters: it cannot be tagged or found by name";
      std::string why = dos_name_problem(name);
      return why.empty() ? "" : "name " + name + " is no DOS name (" + why + ")";
    }
    default:
      return "";
  }
}

}  // namespace

void check_listing(const runtime::Board& board, int number, const host::FileAreaRecord& area,
                   std::vector<std::string>& problems, std::vector<std::string>& notes) {
  AreaPaths paths = area_paths(board, area);
  // An area without a listing file gets no findings at all, not even for the files in its folder.
  if (!paths.listing || !std::filesystem::is_regular_file(*paths.listing)) return;
  const std::string listing = field_text(area.listing_path, sizeof area.listing_path);
  const std::string folder = field_text(area.file_dir, sizeof area.file_dir);
  std::set<std::string> on_disk, listed;
  for (const runtime::DirEntry& entry : area_files(board, area)) on_disk.insert(support::ascii_upper(entry.name));
  for (const ListingLine& line : read_listing(read_bytes(*paths.listing))) {
    std::string where = listing + " line " + std::to_string(line.number) + ": ";
    if (std::string problem = line_problem(line); !problem.empty()) problems.push_back(where + problem);
    // Only entry lines name a file; the first word of another line must not get into the set of
    // listed names.
    if (line.form != LineForm::kEntry) continue;
    std::string name = support::ascii_upper(entry_name(line.text));
    listed.insert(name);
    if (!on_disk.count(name)) notes.push_back(where + entry_name(line.text) + " is not in " + folder + " (shown as offline)");
  }
  std::map<std::string, std::string> dos_names = read_name_map(*paths.listing);
  for (const runtime::DirEntry& entry : area_files(board, area)) {
    std::string name = support::ascii_upper(entry.name);
    // The map is searched by the name on disk and yields the DOS name given to it. A long-named
    // file counts as listed when that DOS name has an entry.
    auto mapped = dos_names.find(entry.name);
    if (listed.count(name) || (mapped != dos_names.end() && listed.count(mapped->second))) continue;
    // The hint follows from the name: describe skips a file without a DOS name, so such a file is
    // sent to import instead.
    std::string why = dos_name_problem(entry.name);
    notes.push_back("area " + std::to_string(number) + ": " + folder + entry.name + ": in no listing" +
                    (why.empty() ? " (quilmar-board describe adds it)"
                                 : " and no DOS name (" + why + "; quilmar-board import --rename gives it one)"));
  }
}

}  // namespace tools
