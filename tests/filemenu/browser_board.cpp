/*
 * Sets up a board with known colours, files and a listing, runs the file menu on it with scripted
 * keys, and reads the outcome from the emulated screen. Building a board registers recording
 * functions in place of the outside modules and empties their shared record. Files, listing and
 * user settings have to be in place before the run, which also schedules the carrier drop and
 * compares two kinds of terminal. The readers then find a line by its '#' number and the cursor by
 * its colour.
 */
#include "tests/filemenu/browser_board.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "filemenu/file_menu.h"
#include "host/data.h"
#include "runtime/screen/cp437.h"
#include "tests/filemenu/early_wrap_screen.h"
#include "tools/board/board_setup.h"

namespace browser_test {

namespace fs = std::filesystem;

std::vector<Ran> ran;

namespace {

// The name is a template argument so that each module gets its own plain function. It has to be an
// array with static storage, as a string literal cannot be a template argument.
template <const char* Name>
int stand_in(int, char**) {
  // The area is read at the moment of the call, so it shows what the menu had set by then.
  ran.push_back({Name, host::user_get16(host::user, host::kUserCurrentArea)});
  return 0;
}
constexpr char kList[] = "__QMAR_L", kDownload[] = "HX-DL", kGroups[] = "KALDORIN", kAreas[] = "KALDOMEX";

const char* area_folder(int area) { return area == kUtilities ? "c/files/utils/" : "c/files/uploads/"; }

std::string quilmar_ini(const Labels& labels) {
  std::string text;
  for (int line = 1; line <= 23; ++line) text += std::to_string(colour(line)) + "\r\n";
  for (const std::string& label : labels) text += label + "\r\n";
  return text;
}

// Feeds the finished run's output to a second screen and stops at the first differing cell, so one
// shift does not report up to 1920 failures.
void check_both_terminals(const testing_host::TestHost& t) {
  EarlyWrapScreen early;
  early.feed(t.output());
  EXPECT_EQ(t.screen().scrolled_lines(), 0) << "late-wrapping terminal scrolled";
  EXPECT_EQ(early.screen().scrolled_lines(), 0) << "early-wrapping terminal scrolled";
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      auto late_cell = t.screen().cell(column, row), early_cell = early.screen().cell(column, row);
      if (late_cell.ch != early_cell.ch || late_cell.attribute != early_cell.attribute) {
        ADD_FAILURE() << "the terminals differ first at column " << column << ", row " << row;
        return;
      }
    }
  }
}

}  // namespace

std::uint8_t colour(int line) {
  // Foreground 1 to 15 on green for lines 1 to 15, bright 8 to 15 on cyan for the rest.
  return static_cast<std::uint8_t>(line <= 15 ? 0x20 + line : 0x38 + line - 16);
}

std::string entry_line(const std::string& name, const std::string& bracket_field, int area,
                       const std::string& description) {
  // The fixed part is 13 + 5 + 1 + 5 + 1 = 25 characters for an area of up to five digits. Longer
  // names and fields are cut, shorter ones padded, so the columns hold.
  char head[32];
  std::snprintf(head, sizeof head, "%-13.13s%-5.5s\xfc%05d ", name.c_str(), bracket_field.c_str(), area);
  return head + description + "\n";
}

BrowserBoard::BrowserBoard(const Labels& labels) {
  ran.clear();
  t.modules.add("QUILMAR", filemenu::main_a);
  t.modules.add("QUILMAR_B", filemenu::main_b);
  t.modules.add(kList, stand_in<kList>);
  t.modules.add(kDownload, stand_in<kDownload>);
  t.modules.add(kGroups, stand_in<kGroups>);
  t.modules.add(kAreas, stand_in<kAreas>);
  t.board.write("c/quilmar/QUILMAR.INI", quilmar_ini(labels));
  fs::create_directories(t.board.path("c/files/utils"));
  std::string error;
  tools::AreaSettings utilities{"Utilities", "C:\\FILES\\UTILS\\", {}, 1, 0, false};
  // The number has to come out as kUtilities, because area_folder and the listings rely on it.
  if (tools::add_area(t.board.dir(), utilities, error) != kUtilities) ADD_FAILURE() << error;
  set_user(std::nullopt, 1);
}

void BrowserBoard::add_file(int area, const std::string& name, std::uintmax_t size, int year,
                            int month, int day) {
  fs::path path = t.board.path(area_folder(area) + name);
  std::ofstream{path};
  // Gives the size without writing content. It comes before the date is set, because resizing
  // changes the file's time.
  fs::resize_file(path, size);
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  // Lets mktime work out whether summer time applies, so the file is dated noon local time.
  noon.tm_isdst = -1;
  auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
  fs::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

void BrowserBoard::write_listing(const std::string& text) { t.board.write("c/quilmar.1", text); }

void BrowserBoard::write_numbered_listing(const std::string& kinds) {
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    char number[24];
    std::snprintf(number, sizeof number, "%03zu", i + 1);
    // The size in bytes equals the line number, so F007.ZIP has 7 bytes. Any letter other than 'e'
    // and 'w' makes a comment line.
    if (kinds[i] == 'e' || kinds[i] == 'w') {
      add_file(kUploads, std::string("F") + number + ".ZIP", i + 1);
      std::string description = std::string("#") + number;
      if (kinds[i] == 'w') description += " goes on past the end of its row to one more";  // 74 characters in all
      text += entry_line(std::string("F") + number + ".ZIP", "[01] ", kUploads, description);
    } else {
      text += std::string("; comment #") + number + "\n";
    }
  }
  write_listing(text);
}

void BrowserBoard::set_user(std::optional<int> date_format, std::optional<int> group) {
  std::string error;
  if (!tools::set_user(t.board.dir(), {t.user_name, {}, date_format, {}, {}, group}, error)) {
    ADD_FAILURE() << error;
  }
}

void BrowserBoard::run(const std::string& keys, const std::vector<std::string>& args,
                       const std::string& module, bool local_escape) {
  t.type(keys);
  // Allows 500 ms for each element of the parsed script and 500 more: three elements give 2000, so
  // a local ESC comes at 2000 and the drop at 3000. Both must be scheduled before the run starts.
  std::int64_t after_keys = 500 * static_cast<std::int64_t>(runtime::parse_key_script(keys).size() + 1);
  if (local_escape) t.press_local(0x001B, after_keys);
  drop_ms_ = after_keys + 1000;
  t.drop_carrier_at(drop_ms_);
  t.run(module, args);
  check_both_terminals(t);
}

int BrowserBoard::shown_line(int row) const {
  std::string text = screen().row_text(row);
  std::size_t hash = text.find('#');
  // atoi stops at the first character that is not a digit, so "#021 goes on" gives 21. The second
  // row of a wrapped entry has no '#' and gives 0.
  return hash == std::string::npos ? 0 : std::atoi(text.c_str() + hash + 1);
}

int BrowserBoard::cursor_line() const {
  for (int row = 3; row <= 22; ++row) {
    // Column 1 holds the tag mark, so the name's colour is taken from column 2.
    if (screen().cell(2, row).attribute == colour(19)) return shown_line(row);
  }
  return 0;
}

// Reset, clear and home must be the very last output; anything written after them makes this
// false.
bool BrowserBoard::quit() const { return t.output().ends_with("\x1b[0m\x1b[2J\x1b[H"); }

::testing::AssertionResult cells_are(const runtime::VtermScreen& screen, int column, int row,
                                     const std::string& cp437, std::uint8_t attribute) {
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    auto cell = screen.cell(column + static_cast<int>(i), row);
    // The screen holds Unicode, so the byte is converted first. The cast keeps bytes such as 0xFE
    // from turning negative where char is signed.
    char32_t wanted = runtime::cp437_to_unicode(static_cast<std::uint8_t>(cp437[i]));
    if (cell.ch != wanted || cell.attribute != attribute) {
      char got[64];
      std::snprintf(got, sizeof got, "U+%04X in 0x%02X, not U+%04X in 0x%02X",
                    static_cast<unsigned>(cell.ch), cell.attribute, static_cast<unsigned>(wanted), attribute);
      return ::testing::AssertionFailure() << "column " << column + static_cast<int>(i) << ", row " << row
                                           << ": " << got << " (row reads \"" << screen.row_text(row) << "\")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace browser_test
