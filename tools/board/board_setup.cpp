/*
 * Creates a board's files, appends areas to it, changes callers' records and prints the resolved
 * settings. A new board starts from texts built in memory; once board.ini is on disk, the
 * remaining steps load the board through it like any later command. Areas are fixed-size records
 * in FILECFG.PRO, and an area's number is its record's position there, counted from 1. Failures
 * come back as a false, zero or empty result with the reason in `error`.
 */
#include "tools/board/board_setup.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/records.h"
#include "outside/groups_ini.h"
#include "outside/usable_area.h"
#include "runtime/board/board.h"
#include "runtime/board/user_store.h"
#include "support/menu_config.h"
#include "tools/board/area_file.h"
#include "tools/board/board_index.h"
#include "tools/board/host_screens.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// This is a snprintf format: its one %s takes the language code, and a literal percent sign added
// here would have to be doubled. The filled-in text must stay below the 1024 bytes of the buffer
// in board_ini_text.
constexpr const char* kBoardIniText =
    "; Quilmar board settings. Paths may be DOS paths (C:\\FILES\\) or native ones.\n"
    "[drives]\n"
    "C = c\n"
    "\n"
    "[board]\n"
    "system_dir = C:\\SYSTEM\\\n"
    "addon_dir = C:\\QUILMAR\\\n"
    "screens_dir = screens\n"
    "users_dir = users\n"
    "log = quilmar.log\n"
    "; A or B: the file menu's download through HX-DL (A) or the host's download (B)\n"
    "filemenu_build = A\n"
    "; de: the system's own German texts; en: every text on the caller's screen in English\n"
    "language = %s\n"
    "; run without a shell, followed by the files' absolute paths\n"
    "download_command = sz -b -e -w 8192\n"
    "; where --local copies downloads to\n"
    "local_download_dir = downloads\n";

constexpr const char* kGroupNamesText =
    "; group names for the group chooser: NUMBER = NAME (quilmar-board groups DIR N NAME)\n"
    "1 = General files\n";

// Entry i describes config.colors[i], so the order must follow that array. Too many names do not
// compile, but too few leave null pointers at the end, which quilmar_ini_text would pass to a %s.
constexpr const char* kColorNames[support::kColorLines] = {
    "screen cleared at start", "title row", "frame, brackets", "area label and number",
    "area name", "group label and number", "hot-key row", "hot-key names", "hot-key texts",
    "file name", "file date", "file size", "bracket field", "description", "continuation line",
    "other line", "untagged mark", "tagged mark", "file name under the cursor", "Kilobytes: ",
    "kilobyte total", "tagged-count label", "tagged-count number"};

std::string board_ini_text(host::Language language) {
  char text[1024];
  std::snprintf(text, sizeof text, kBoardIniText, language == host::Language::kEnglish ? "en" : "de");
  return text;
}

// Puts the colour lines first and the labels after them, one to a line. A first colour of 7
// becomes "7    ;  1 screen cleared at start": the value padded to four places, then the line's
// number counted from 1 and its name.
std::string quilmar_ini_text(host::Language language) {
  support::FileMenuConfig config = support::default_file_menu_config(language);
  std::string text;
  for (int i = 0; i < support::kColorLines; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%-4d ; %2d %s\n", config.colors[i], i + 1, kColorNames[i]);
    text += line;
  }
  for (const auto& label : config.labels) text += std::string(label) + "\n";
  return text;
}

// Replaces whatever the file held. Binary mode keeps line ends exactly as the text has them, and
// the flush comes before the test so that a write error still sitting in the buffer is noticed, as
// is a failed open.
bool write_text(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::optional<runtime::Board> open_board(const fs::path& dir, std::string& error) {
  return runtime::load_board(dir, error);
}

}  // namespace

// The sixth conversion, `rest`, is there to fail: exactly five matches mean that nothing follows
// the year. "05.03.95" gives 5, 3, 95, while "05.03.1995" reads 19 as the year, puts the next 9 in
// `rest`, counts six and is refused. `date` is written only after every test has passed, so a
// refused text leaves it unchanged.
bool parse_date(const std::string& text, std::uint8_t date[3]) {
  unsigned day, month, year;
  char dot1, dot2, rest;
  if (std::sscanf(text.c_str(), "%2u%c%2u%c%2u%c", &day, &dot1, &month, &dot2, &year, &rest) != 5 ||
      dot1 != '.' || dot2 != '.' || day < 1 || day > 31 || month < 1 || month > 12) {
    return false;
  }
  date[0] = static_cast<std::uint8_t>(day);
  date[1] = static_cast<std::uint8_t>(month);
  date[2] = static_cast<std::uint8_t>(year);
  return true;
}

bool init_board(const fs::path& dir, host::Language language, std::string& error) {
  if (fs::exists(dir / runtime::kBoardIni)) {
    error = dir.string() + " already holds a board";
    return false;
  }
  std::error_code ec;
  for (const char* folder : {"c/system", "c/quilmar", "c/files/uploads", "screens", "users", "downloads"}) {
    fs::create_directories(dir / folder, ec);
    if (ec) {
      error = "cannot create " + (dir / folder).string() + ": " + ec.message();
      return false;
    }
  }
  // board.ini has to exist before add_area and build_index run below, because both load the board
  // from it. FILECFG.PRO starts empty, so that the first record appended becomes area 1.
  if (!write_text(dir / runtime::kBoardIni, board_ini_text(language), error) ||
      !write_text(dir / "c/quilmar/QUILMAR.INI", quilmar_ini_text(language), error) ||
      !write_text(dir / "c/files/uploads/FILES.BBS", "", error) ||
      !write_text(dir / "c/system/FILECFG.PRO", "", error) ||
      !write_text(dir / "c/system" / outside::kGroupNamesFile, kGroupNamesText, error)) {
    return false;
  }
  for (const char* screen : kHostScreens) {
    if (!write_text(dir / "screens" / (std::string(screen) + ".ANS"), host_screen(screen, language), error)) return false;
  }
  // Without a listing path, add_area takes FILES.BBS in the area's folder, which is the empty
  // listing written above. The area is in group 1 and has level 0.
  AreaSettings uploads{"New uploads", "C:\\FILES\\UPLOADS\\", std::nullopt, 1, 0, false};
  IndexResult indexed;
  return add_area(dir, uploads, error) == 1 && build_index(dir, indexed, error);
}

void set_area_fields(host::FileAreaRecord& record, const AreaSettings& area) {
  set_field(record.name, sizeof record.name, area.name);
  set_field(record.listing_path, sizeof record.listing_path, *area.listing);
  set_field(record.file_dir, sizeof record.file_dir, area.file_dir);
  set_area_level(record, area.level);
  record.new_scan_exempt = area.new_scan_exempt ? 1 : 0;
  // The cast keeps only the low eight bits, so a group of 256 would turn into 0, no group.
  // add_area checks the range before it calls this.
  host::set_area_group(record, static_cast<std::uint8_t>(area.group));
}

int add_area(const fs::path& dir, const AreaSettings& area, std::string& error) {
  auto board = open_board(dir, error);
  if (!board) return 0;
  std::string file_dir = with_separator(area.file_dir);
  std::string listing = area.listing.value_or(file_dir + "FILES.BBS");
  // Checked after the folder has its separator and the listing its default, so the limit applies
  // to the text that is stored. A folder near 79 characters can therefore be refused for its
  // default listing, which is nine characters longer.
  for (const auto& [what, text] : {std::pair{"name", area.name}, {"folder", file_dir}, {"listing", listing}}) {
    if (text.empty() || text.size() > 79) {
      error = std::string("the area's ") + what + " must be 1 to 79 characters";
      return 0;
    }
  }
  if (area.level < 0 || area.level > 65535 || area.group < 0 || area.group > 255) {
    error = "level must be 0 to 65535 and group 0 to 255";
    return 0;
  }
  host::FileAreaRecord record{};
  AreaSettings fields = area;
  fields.file_dir = file_dir;
  fields.listing = listing;
  set_area_fields(record, fields);
  fs::path config = board->system_path / "FILECFG.PRO";
  std::error_code ec;
  // The size is taken before the append, since the new area's number comes from the records
  // already there: three records give area 4, and a missing or empty file gives area 1.
  auto size = fs::exists(config) ? fs::file_size(config, ec) : 0;
  std::ofstream out(config, std::ios::binary | std::ios::app);
  out.write(reinterpret_cast<const char*>(&record), sizeof record);
  if (ec || !out.flush()) {
    error = "cannot append to " + config.string();
    return 0;
  }
  return static_cast<int>(size / sizeof record) + 1;
}

// Only the settings that hold a value are changed; a caller without a record gets a new one dated
// today. The area and group are not checked against the board here: user_command does that before
// it calls.
bool set_user(const fs::path& dir, const UserSettings& settings, std::string& error) {
  auto board = open_board(dir, error);
  if (!board) return false;
  runtime::UserStore users(board->users_path, 0,
                           [](const std::string& text) { std::fprintf(stderr, "quilmar-board: %s\n", text.c_str()); });
  runtime::UserRecord record;
  if (!users.load(settings.name, record)) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts months from 0 and years from 1900, so March is 2 + 1 = 3 and 2026 is 126 %
    // 100 = 26.
    std::uint8_t today[3] = {static_cast<std::uint8_t>(local.tm_mday),
                             static_cast<std::uint8_t>(local.tm_mon + 1),
                             static_cast<std::uint8_t>(local.tm_year % 100)};
    record = runtime::new_user_record(settings.name, today);
  }
  // The copy keeps the record as it was before the settings, because save takes both states. For a
  // new caller it is the fresh record.
  runtime::UserRecord base = record;
  std::uint8_t* r = record.data();
  if (settings.level) host::user_set16(r, host::kUserSecurityLevel, static_cast<std::uint16_t>(*settings.level));
  if (settings.date_format) r[host::kUserDateFormat] = static_cast<std::uint8_t>(*settings.date_format);
  if (settings.area) host::user_set16(r, host::kUserCurrentArea, static_cast<std::uint16_t>(*settings.area));
  if (settings.group) host::user_set16(r, host::kUserCurrentGroup, static_cast<std::uint16_t>(*settings.group));
  // The date goes straight into the record in memory. A bad one returns before the save, so the
  // settings applied above it are not stored either.
  if (settings.new_files_date && !parse_date(*settings.new_files_date, r + host::kUserNewFilesDate)) {
    error = "new-files date " + *settings.new_files_date + " is not DD.MM.YY";
    return false;
  }
  if (!users.save(settings.name, record, base)) {
    error = "cannot write " + users.record_path(settings.name).string();
    return false;
  }
  return true;
}

std::optional<std::string> show_board(const fs::path& dir, std::string& error) {
  auto board = open_board(dir, error);
  if (!board) return std::nullopt;
  std::ostringstream out;
  out << "system_dir = " << board->system_path.string() << "\n"
      << "addon_dir = " << board->addon_path.string() << "\n"
      << "screens_dir = " << board->screens_path.string() << "\n"
      << "drive_c = " << board->drives.drives['C' - 'A'].string() << "\n"
      << "users_dir = " << board->users_path.string() << "\n"
      << "log = " << board->log_path.string() << "\n";
  AreaFile areas = read_area_file(board->system_path / "FILECFG.PRO");
  // Removed areas are printed too, so that each line's number stays the record's position in the
  // file.
  for (std::size_t i = 0; i < areas.areas.size(); ++i) {
    const host::FileAreaRecord& area = areas.areas[i];
    out << "area " << i + 1 << " = "
        << (outside::area_removed(area) ? "(removed)" : field_text(area.name, sizeof area.name) + " (" + field_text(area.file_dir, sizeof area.file_dir) + ")")
        << "\n";
  }
  return out.str();
}

}  // namespace tools
