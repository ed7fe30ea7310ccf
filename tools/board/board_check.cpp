/*
 * Examines a board and returns its problems as lines of text. After the board has loaded, each
 * check appends to the same list and the next one runs regardless, so one call reports everything
 * found. A board that does not load ends the work with that error alone. The area file is read
 * once and shared by the checks that need it, while remarks on listings can go to a separate list
 * of notes.
 */
#include "tools/board/board_check.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "outside/usable_area.h"
#include "runtime/board/board.h"
#include "runtime/board/board_usable.h"
#include "runtime/download/download_program.h"
#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"
#include "tools/board/area_file.h"
#include "tools/board/host_screens.h"
#include "tools/board/listing_check.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<std::string>;

// A text that fills its field without a NUL would make plain C string functions read past its end.
bool terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

void check_areas(const runtime::Board& board, const AreaFile& areas, Problems& problems, Problems& notes) {
  const std::string file = "FILECFG.PRO";
  if (!areas.readable) {
    problems.push_back(file + ": missing or unreadable");
    return;
  }
  if (areas.trailing_bytes) {
    // The fragment follows the whole records, so its number is one more than their count.
    problems.push_back(file + " record " + std::to_string(areas.areas.size() + 1) + ": short record of " +
                       std::to_string(areas.trailing_bytes) + " bytes (a record has 266)");
  }
  for (std::size_t i = 0; i < areas.areas.size(); ++i) {
    const host::FileAreaRecord& area = areas.areas[i];
    // Removed areas are skipped but still counted, so the record numbers reported match the area
    // numbers.
    if (outside::area_removed(area)) continue;
    std::string where = file + " record " + std::to_string(i + 1) + ": ";
    struct Field {
      const char* name;
      const char* text;
    };
    for (Field f : {Field{"name", area.name}, Field{"listing_path", area.listing_path}, Field{"file_dir", area.file_dir}}) {
      // Only reported: the texts below are read with field_text, which stops at the end of the
      // field by itself.
      if (!terminated(f.text, 80)) problems.push_back(where + f.name + ": no terminating NUL in its 80 bytes");
    }
    std::string name = field_text(area.name, sizeof area.name);
    std::string folder = field_text(area.file_dir, sizeof area.file_dir);
    std::string listing = field_text(area.listing_path, sizeof area.listing_path);
    if (name.empty()) problems.push_back(where + "name: empty");
    if (host::area_group(area) == 0) problems.push_back(where + "group 0: no chooser shows the area");
    auto folder_path = runtime::board_path(board, folder);
    // The length test must come first, because back() in the last branch needs a folder that is
    // not empty.
    if (folder.size() <= 2) problems.push_back(where + "file_dir: \"" + folder + "\" is too short (the area is skipped)");
    else if (!folder_path || !fs::is_directory(*folder_path)) problems.push_back(where + "file_dir " + folder + ": no such folder");
    else if (folder.back() != '\\' && folder.back() != '/') problems.push_back(where + "file_dir " + folder + ": does not end in a separator");
    auto listing_path = runtime::board_path(board, listing);
    if (!listing_path || !fs::is_regular_file(*listing_path)) problems.push_back(where + "listing_path " + listing + ": no such file");
    check_listing(board, static_cast<int>(i + 1), area, problems, notes);
  }
}

void check_index(const runtime::Board& board, std::size_t area_count, Problems& problems) {
  const std::string file = "FILESIDX.PB";
  fs::path path = board.system_path / file;
  // A missing index is a single problem that names its cure; reading on would add nothing.
  if (!fs::exists(path)) {
    problems.push_back(file + ": missing (quilmar-board index makes it)");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  host::FileIndexRecord record;
  std::size_t n = 0;
  while (in.read(reinterpret_cast<char*>(&record), sizeof record)) {
    std::string where = file + " record " + std::to_string(++n) + ": ";
    int area = host::tagged_area(record);
    // Areas are numbered from 1. The sign is tested before the cast, which would turn a negative
    // number into a huge one.
    if (area < 1 || static_cast<std::size_t>(area) > area_count) problems.push_back(where + "area " + std::to_string(area) + ": no such area");
    // The NUL is checked first because strpbrk and the message both read the name up to it.
    if (!terminated(record.name, sizeof record.name)) problems.push_back(where + "name: no terminating NUL");
    else if (!record.name[0] || std::strpbrk(record.name, "/\\:*?")) problems.push_back(where + "name \"" + std::string(record.name) + "\": not a file name");
  }
  // Bytes left by the read that ended the loop are a cut-off last record; a file of whole records
  // leaves 0.
  if (in.gcount()) problems.push_back(file + " record " + std::to_string(n + 1) + ": short record of " + std::to_string(in.gcount()) + " bytes (a record has 15)");
}

void check_quilmar_ini(const runtime::Board& board, Problems& problems) {
  fs::path path = board.addon_path / "QUILMAR.INI";
  std::error_code ec;
  bool regular = fs::is_regular_file(path, ec);  // first: opening a FIFO would wait for a writer
  std::ifstream in;
  if (regular) in.open(path, std::ios::binary);
  if (!regular || !in) {
    problems.push_back("QUILMAR.INI: missing or unreadable (" + path.string() + ")");
    return;
  }
  std::string line;
  int number = 0;
  // Reading stops after 28 lines, so whatever follows them is not examined.
  while (number < 28 && std::getline(in, line)) {
    ++number;
    // getline removes only the LF; without this the CR of a DOS line would count as a fifteenth
    // character of a full label.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number <= 23) {
      char* end = nullptr;
      long value = std::strtol(line.c_str(), &end, 10);
      // An unmoved end pointer means no digits, as on an empty line. Text after the number is
      // accepted, so "7 blue" counts as 7, and a number too big for long is clamped by strtol and
      // then fails the 255 limit.
      if (end == line.c_str()) problems.push_back("QUILMAR.INI line " + std::to_string(number) + ": no colour number");
      else if (value < 0 || value > 255) problems.push_back("QUILMAR.INI line " + std::to_string(number) + ": colour " + std::to_string(value) + " is not 0 to 255");
    } else if (line.size() > 14) {
      problems.push_back("QUILMAR.INI line " + std::to_string(number) + ": label longer than 14 characters (its rest becomes the next line)");
    }
  }
  // A file of 20 lines is reported as "20 lines, 28 are needed".
  if (number < 28) problems.push_back("QUILMAR.INI: " + std::to_string(number) + " lines, 28 are needed");
}

void check_screens(const runtime::Board& board, Problems& problems) {
  for (const char* screen : kHostScreens) {
    bool found = false;
    std::error_code ec;
    // If the folder cannot be opened, the error code leaves the loop without entries and each
    // screen is reported as missing.
    for (const auto& entry : fs::directory_iterator(board.screens_path, ec)) {
      // The file's name is upper-cased, so "main.ans" matches MAIN.ANS. The names in kHostScreens
      // have to be in capitals for this to work.
      found = found || support::ascii_upper(entry.path().filename().string()) == std::string(screen) + ".ANS";
    }
    if (!found) problems.push_back(std::string(screen) + ".ANS: missing in " + board.screens_path.string());
  }
}

// What would stop a door session on this board before its line opens.
void check_board_use(const runtime::Board& board, Problems& problems) {
  for (std::string& problem : runtime::board_write_problems(board)) problems.push_back("board.ini " + problem);
}

void check_download_command(const runtime::Board& board, Problems& problems) {
  // An empty answer means the command has no problem to report.
  std::string problem = runtime::download_program_problem(board.download_command);
  if (!problem.empty()) problems.push_back("board.ini download_command: " + problem);
}

// A link in an area's folder is never sent: the sysop learns of it here, not from a caller.
void check_area_links(const runtime::Board& board, const AreaFile& areas, Problems& problems) {
  for (std::size_t i = 0; i < areas.areas.size(); ++i) {
    std::string folder = field_text(areas.areas[i].file_dir, sizeof areas.areas[i].file_dir);
    auto path = runtime::board_path(board, folder);
    // Blank records of removed areas drop out here, as their folder is empty.
    if (folder.size() <= 2 || !path) continue;
    std::error_code ec;
    // Advancing through the error code ends the walk on a failure, where ++ would throw.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
      // A separate code, so that an entry that cannot be examined is skipped without ending the
      // walk over the folder.
      std::error_code link_error;
      if (!it->is_symlink(link_error)) continue;
      problems.push_back("FILECFG.PRO record " + std::to_string(i + 1) + ": file_dir " + folder + ": " +
                         it->path().filename().string() + " is a link (it is never sent)");
    }
  }
}

}  // namespace

// The notes are optional: with a null pointer they are gathered in a local list and dropped.
std::vector<std::string> check_board(const fs::path& dir, std::vector<std::string>* notes) {
  Problems unused_notes;
  Problems problems;
  std::string error;
  auto board = runtime::load_board(dir, error);
  if (!board) return {error};
  AreaFile areas = read_area_file(board->system_path / "FILECFG.PRO");
  check_areas(*board, areas, problems, notes ? *notes : unused_notes);
  check_area_links(*board, areas, problems);
  check_board_use(*board, problems);
  check_download_command(*board, problems);
  // Takes the number of whole records, the upper limit for the area numbers in the index.
  check_index(*board, areas.areas.size(), problems);
  check_quilmar_ini(*board, problems);
  check_screens(*board, problems);
  return problems;
}

}  // namespace tools
