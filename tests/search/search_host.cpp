/*
 * Sets up the board a search test needs and reads back what a search left on it. A test creates
 * areas, files, the index and the caller's record first, then runs one of the registered modules
 * by name, and looks at the result listing or the stored user last. The helpers work on the
 * board's real files, where c/files stands for the host's C:\FILES. patch_area relies on a number
 * that add_area has returned.
 */
#include "tests/search/search_host.h"

#include <sys/time.h>

#include <ctime>
#include <fstream>
#include <stdexcept>

#include "runtime/board/user_store.h"
#include "search/keyword/keyword.h"
#include "search/mask/mask.h"
#include "search/newfiles/newfiles.h"
#include "tools/board/board_setup.h"

namespace search_test {

std::string header(const std::string& area_name) { return "\n! \a[ " + area_name + " \a]\n+\n"; }

std::string lines(const std::vector<std::string>& text, const std::string& line_end) {
  std::string joined;
  for (const std::string& line : text) joined += line + line_end;
  return joined;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string index_records(const std::vector<std::pair<std::string, int>>& records) {
  std::string bytes;
  for (const auto& [name, area] : records) {
    // A record is 15 bytes: up to 12 of the name, filled up with zeros, a zero at offset 12, and
    // the area number at 13 and 14, low byte first. Area 300 is stored as 2C 01, and
    // LONGFILENAME.ZIP keeps only LONGFILENAME.
    std::string record(15, '\0');
    record.replace(0, std::min<std::size_t>(name.size(), 12), name.substr(0, 12));
    record[13] = static_cast<char>(area & 0xFF);
    record[14] = static_cast<char>(area >> 8);
    bytes += record;
  }
  return bytes;
}

void set_file_date(const fs::path& file, Day day) {
  std::tm noon{};
  noon.tm_year = day.year - 1900;
  noon.tm_mon = day.month - 1;
  noon.tm_mday = day.day;
  // Noon keeps the file on the wanted day even if the time is an hour off, and -1 below lets
  // mktime find out whether daylight saving applies.
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  timeval times[2] = {{std::mktime(&noon), 0}, {std::mktime(&noon), 0}};
  // A date that was not set would leave the file dated today and make a new-files test misleading,
  // so the failure stops the test.
  if (::utimes(file.c_str(), times) != 0) throw std::runtime_error("utimes " + file.string());
}

fs::path source_dir() { return QUILMAR_SOURCE_DIR; }

SearchHost::SearchHost() {
  modules.add("__QMAR_N", search::newfiles_main);
  modules.add("__QMAR_S", search::keyword_main);
  modules.add("__QMAR_F", search::mask_main);
}

int SearchHost::add_area(const std::string& name, const std::string& folder,
                         const std::optional<std::string>& listing, int level, bool exempt) {
  fs::create_directories(board.path("c/files/" + folder));
  // Without a listing the folder exists but has no FILES.BBS; an empty string writes an empty one.
  if (listing) board.write("c/files/" + folder + "/FILES.BBS", *listing);
  std::string error;
  tools::AreaSettings area{name, "C:\\FILES\\" + folder + "\\", std::nullopt, 0, level, exempt};
  int number = tools::add_area(board.dir(), area, error);
  // Area numbers start at 1, so 0 means the area was not added and error says why.
  if (number == 0) throw std::runtime_error(error);
  return number;
}

void SearchHost::add_file(const std::string& folder, const std::string& name, Day day) {
  fs::path file = board.path("c/files/" + folder + "/" + name);
  board.write("c/files/" + folder + "/" + name, name);
  // The date comes after the write, because writing sets the modification time to now.
  set_file_date(file, day);
}

void SearchHost::patch_area(int area, std::size_t offset, std::uint8_t value) {
  // Opening for both reading and writing keeps the other records; writing alone would empty the
  // file.
  std::fstream config(board.path("c/system/FILECFG.PRO"), std::ios::in | std::ios::out | std::ios::binary);
  // Records are 266 bytes and areas count from 1: offset 5 of area 2 is byte 271.
  config.seekp(static_cast<std::streamoff>((area - 1) * 266 + offset));
  config.put(static_cast<char>(value));
}

void SearchHost::set_index(const std::vector<std::pair<std::string, int>>& records) {
  board.write("c/system/FILESIDX.PB", index_records(records));
}

void SearchHost::edit_user(std::size_t offset, const std::vector<std::uint8_t>& bytes) {
  runtime::UserStore users(board.path("users"));
  runtime::UserRecord record;
  if (!users.load(user_name, record)) {
    const std::uint8_t today[3] = {22, 12, 25};  // the test host's clock
    record = runtime::new_user_record(user_name, today);
  }
  // The copy must be taken before the bytes change, since save gets both the new record and the
  // one it started from.
  runtime::UserRecord base = record;
  // The copy is not bounded, so offset plus the number of bytes must stay within the record.
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
  if (!users.save(user_name, record, base)) throw std::runtime_error("cannot save the user");
}

std::vector<std::uint8_t> SearchHost::stored_user() const {
  runtime::UserStore users(board.path("users"));
  runtime::UserRecord record{};
  users.load(user_name, record);
  return {record.begin(), record.end()};
}

std::string SearchHost::result() const { return board.read("c/quilmar." + std::to_string(node)); }

}  // namespace search_test
