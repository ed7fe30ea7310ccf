/*
 * Turns a board folder and its board.ini into a filled Board, or into one line of error text. The
 * drive table is read first, because the folder, log and download settings that follow are
 * resolved as DOS paths through those drives. The small settings come last, each with a default
 * for a missing key. The first problem ends the load, and its message is prefixed with the path of
 * the ini file.
 */
#include "runtime/board/board.h"

#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

bool ends_in_separator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// Splits on blanks alone and knows no quoting, so a path holding a blank becomes two words. "sz -b
// -e -w 8192" gives five.
std::vector<std::string> split_words(const std::string& text) {
  std::vector<std::string> words;
  constexpr const char* kBlanks = " \t\n\v\f\r";
  for (std::size_t start = text.find_first_not_of(kBlanks); start != std::string::npos;) {
    // For the last word end is npos: substr then cuts at the end of the text, and the next search
    // from npos finds nothing and ends the loop.
    const std::size_t end = text.find_first_of(kBlanks, start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

// IniFile hands the keys over upper-cased, so "c = ..." and "C = ..." name the same drive. A
// relative folder is taken from the board folder, not from the working directory.
bool read_drives(const IniFile& ini, Board& board, std::string& error) {
  for (const auto& [letter, folder] : ini.section("drives")) {
    // Must come before the subtraction below, which turns the letter into an index: A is 0, C is
    // 2.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
      error = "drive \"" + letter + "\" in [drives] is not a letter";
      return false;
    }
    std::filesystem::path path = folder;
    board.drives.drives[letter[0] - 'A'] = path.is_absolute() ? path : board.dir / path;
  }
  if (board.drives.drives['C' - 'A'].empty()) {
    error = "[drives] has no drive C";
    return false;
  }
  return true;
}

// A folder setting: resolved, and required to exist.
bool read_folder(const IniFile& ini, const Board& board, const char* key, const char* fallback,
                 std::string& as_written, std::filesystem::path& resolved, std::string& error) {
  // Set even when the folder turns out to be missing, since the error quotes the setting as
  // written.
  as_written = ini.get("board", key).value_or(fallback);
  auto path = board_path(board, as_written);
  std::error_code ec;
  if (!path || !std::filesystem::is_directory(*path, ec)) {
    error = std::string(key) + " = " + as_written + ": no such folder" +
            (path ? " (" + path->string() + ")" : "");
    return false;
  }
  resolved = *path;
  return true;
}

}  // namespace

std::optional<std::filesystem::path> board_path(const Board& board, std::string_view path) {
  return resolve_dos_path(path, board.drives);
}

std::optional<Board> load_board(const std::filesystem::path& dir, std::string& error) {
  Board board;
  std::error_code ec;
  board.dir = std::filesystem::absolute(dir, ec);
  // resolve_dos_path receives only the drive map, never the Board, so the map carries its own copy
  // of the folder.
  board.drives.board_dir = board.dir;
  std::filesystem::path ini_path = board.dir / kBoardIni;
  auto ini = IniFile::load(ini_path);
  if (!ini) {
    std::error_code unreadable;
    // IniFile::load gives no reason for failing, so the path is looked at again to word one.
    std::filesystem::file_status status = std::filesystem::status(ini_path, unreadable);
    error = !std::filesystem::exists(status) ? "no board at " + board.dir.string() + " (" + kBoardIni +
                                                   " not found; quilmar-board init makes one)"
            : std::filesystem::is_directory(status) ? ini_path.string() + ": a folder, not a file"
            : std::filesystem::is_regular_file(status) ? ini_path.string() + ": cannot be read"
                                                        : ini_path.string() + ": not a regular file";
    return std::nullopt;
  }
  std::string unused;
  // Evaluation stops at the first failure and keeps its error text. read_drives has to stay in
  // front, or the folder settings would be resolved with an empty drive table.
  if (!read_drives(*ini, board, error) ||
      !read_folder(*ini, board, "system_dir", "C:\\SYSTEM\\", board.system_dir, board.system_path, error) ||
      !read_folder(*ini, board, "addon_dir", "C:\\QUILMAR\\", board.addon_dir, board.addon_path, error) ||
      !read_folder(*ini, board, "screens_dir", "screens", unused, board.screens_path, error) ||
      !read_folder(*ini, board, "users_dir", "users", unused, board.users_path, error)) {
    error = board.dir.string() + "/" + kBoardIni + ": " + error;
    return std::nullopt;
  }
  if (!ends_in_separator(board.system_dir)) board.system_dir += '\\';
  if (!ends_in_separator(board.addon_dir)) board.addon_dir += '\\';
  // These two need only resolve to a path here; nothing has to exist there yet.
  // board_write_problems looks at the log later.
  auto log = board_path(board, ini->get("board", "log").value_or("quilmar.log"));
  auto downloads = board_path(board, ini->get("board", "local_download_dir").value_or("downloads"));
  if (!log || !downloads) {
    error = board.dir.string() + "/" + kBoardIni + ": log or local_download_dir names no path";
    return std::nullopt;
  }
  board.log_path = *log;
  board.local_download_path = *downloads;
  std::string build = support::ascii_upper(ini->get("board", "filemenu_build").value_or("A"));
  if (build != "A" && build != "B") {
    error = board.dir.string() + "/" + kBoardIni + ": filemenu_build = " + build +
            ": must be A or B";
    return std::nullopt;
  }
  board.filemenu_build = build[0];
  std::string language = support::ascii_upper(ini->get("board", "language").value_or("de"));
  if (language != "DE" && language != "EN") {
    error = board.dir.string() + "/" + kBoardIni + ": language = " + language + ": must be de or en";
    return std::nullopt;
  }
  // Only DE and EN get past the check above, so whatever is not EN is German.
  board.language = language == "EN" ? host::Language::kEnglish : host::Language::kGerman;
  // A key that is present but empty yields an empty list, not the default command.
  board.download_command =
      split_words(ini->get("board", "download_command").value_or("sz -b -e -w 8192"));
  return board;
}

}  // namespace runtime
