// The new-files search: the date field, the stored date, the comparison, the area walk and the
// key reader's settings as this module uses them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/data.h"
#include "host/terminal.h"
#include "tests/search/search_host.h"

namespace {

using search_test::Day;
using search_test::header;
using search_test::kEndNewFiles;
using search_test::lines;
using search_test::SearchHost;

const std::string kDay = "DAY.ZIP      [02] \xfc" "00002 day\n";
const std::string kNew = "NEW.ZIP      [03] \xfc" "00002 new\n";
const std::vector<std::uint8_t> kToday = {22, 12, 25};  // call_date on the test host's clock

// Main holds files of the day before, the day of and after 1 March 2024, one file it does not
// list, and lists one file it does not hold, in an order other than the folder's.
class NewFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    t.add_area("Main", "MAIN", lines({"NEW.ZIP [03] new", "GHOST.ZIP [09] not in the folder", "DAY.ZIP [02] day",
                                      "OLD.ZIP [01] old"}));
    t.add_file("MAIN", "OLD.ZIP", {2024, 2, 29});
    t.add_file("MAIN", "DAY.ZIP", {2024, 3, 1});
    t.add_file("MAIN", "NEW.ZIP", {2024, 6, 30});
    t.add_file("MAIN", "UNLISTED.ZIP", {2024, 7, 1});
    search_test::set_file_date(t.board.path("c/files/MAIN/FILES.BBS"), {1999, 1, 1});
    t.edit_user(host::kUserNewFilesDate, {1, 3, 24});
  }
  SearchHost t;
};

struct DateCase {
  const char* why;
  std::uint8_t date_format;
  std::vector<std::uint8_t> new_files_date, fallback_date;
  const char* keys;
  std::optional<std::string> found;  // nullopt: the module ended during its input
  std::vector<std::uint8_t> stored;
};

TEST(NewFilesDate, TheDateFieldAndTheStoredDate) {
  const std::vector<std::uint8_t> march{1, 3, 24};
  const DateCase cases[] = {
      {"Enter at once searches from the proposed date", 2, march, {}, "\\r", kDay + kNew, kToday},
      {"ESC ends at once", 2, march, {}, "\\e", std::nullopt, march},
      {"- ends at once", 2, march, {}, "-", std::nullopt, march},
      {"a digit into the full field is ignored", 2, march, {}, "9\\r", kDay + kNew, kToday},
      {"space empties the field; Enter on part of a date ends", 2, march, {}, " 0103\\r", std::nullopt, march},
      {"a typed date", 2, march, {}, " 300624\\r", kNew, kToday},
      {"backspace after a separator takes the digit before it too", 2, march, {}, " 01\\x0850624\\r", kNew, kToday},
      {"backspace at the start does nothing", 2, march, {}, " \\x08\\x08300624\\r", kNew, kToday},
      {"DEL after a separator takes the digit before it too", 2, march, {}, " 01\\x7f50624\\r", kNew, kToday},
      {"DEL at the start does nothing", 2, march, {}, " \\x7f\\x7f300624\\r", kNew, kToday},
      {"DEL and backspace mixed", 2, march, {}, " 3007\\x7f\\x08\\x7f00624\\r", kNew, kToday},
      {"8, 2, 4 and 6 are digits here", 2, march, {}, " 280624\\r", kNew, kToday},
      {"day 32 ends, after the date was stored", 2, march, {}, " 320124\\r", std::nullopt, kToday},
      {"month 13 ends", 2, march, {}, " 011324\\r", std::nullopt, kToday},
      {"31 February passes", 2, march, {}, " 310224\\r", kDay + kNew, kToday},
      {"month first in the other format", 1, march, {}, " 063024\\r", kNew, kToday},
      {"an unset date takes the fallback, kept even on ESC", 2, {0, 0, 0}, march, "\\e", std::nullopt, march},
      {"an unset date searches from the fallback", 2, {0, 9, 9}, march, "\\r", kDay + kNew, kToday},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.why);
    SearchHost run;
    run.add_area("Main", "MAIN", lines({"NEW.ZIP [03] new", "DAY.ZIP [02] day", "OLD.ZIP [01] old"}));
    run.add_file("MAIN", "OLD.ZIP", {2024, 2, 29});
    run.add_file("MAIN", "DAY.ZIP", {2024, 3, 1});
    run.add_file("MAIN", "NEW.ZIP", {2024, 6, 30});
    run.edit_user(host::kUserDateFormat, {c.date_format});
    run.edit_user(host::kUserNewFilesDate, c.new_files_date);
    if (!c.fallback_date.empty()) run.edit_user(host::kUserFallbackDate, c.fallback_date);
    run.board.write("c/quilmar.1", "left over");
    run.type(c.keys);
    run.run("__QMAR_N");
    EXPECT_EQ(run.result(), c.found ? (c.found->empty() ? "" : header("Main") + *c.found) + kEndNewFiles : "");
    auto user = run.stored_user();
    EXPECT_EQ(std::vector<std::uint8_t>(user.begin() + host::kUserNewFilesDate, user.begin() + host::kUserNewFilesDate + 3),
              c.stored);
  }
}

TEST_F(NewFiles, DrawsTheFieldAndTheSearchScreen) {
  t.type("\\r");
  t.run("__QMAR_N");
  const std::string& out = t.output();
  EXPECT_NE(out.find("\x1b[8;45H\x1b[0;1;36;40mTT.MM.JJ\x1b[8;57H\x1b[0;1;37;44m01.03.24\x1b[0;30;40m\xdb\x1b[1D"),
            std::string::npos);
  EXPECT_NE(out.find("\x1b[0m\x1b[2J\x1b[H\x1b[1;37mSuche neue Dateien seit dem \x1b[1;36m01.03.24 \x1b[37m... "
                     "\x1b[0m[ Abbruch mit beliebiger Taste! ]\x1b[0;1;36m\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("\x1b[3;1H\r\n\x1b[0;1mDAY.ZIP              \x1b[0;1;36m 1\x1b[0;36m Dateien gefunden.\x1b[K\x1b[1A"),
            std::string::npos);
  EXPECT_EQ(t.screen().row_text(1), "Suche neue Dateien seit dem 01.03.24 ... [ Abbruch mit beliebiger Taste! ]");
  EXPECT_EQ(t.screen().row_text(3), "Main");
  EXPECT_EQ(t.screen().row_text(4), "NEW.ZIP               2 Dateien gefunden.");  // UNLISTED.ZIP is not counted
  EXPECT_EQ(t.result(), header("Main") + kDay + kNew + kEndNewFiles);  // the folder's order

  SearchHost mdy;
  mdy.edit_user(host::kUserDateFormat, {1});
  mdy.edit_user(host::kUserNewFilesDate, {1, 3, 24});
  mdy.type("\\e");
  mdy.run("__QMAR_N");
  EXPECT_NE(mdy.output().find("MM-DD-YY\x1b[8;57H\x1b[0;1;37;44m03-01-24"), std::string::npos);
}

TEST(NewFilesDate, ADamagedStoredDateStillFillsEightCharacters) {
  SearchHost damaged;
  damaged.edit_user(host::kUserNewFilesDate, {200, 113, 255});
  damaged.type("\\e");
  damaged.run("__QMAR_N");
  EXPECT_NE(damaged.output().find("\x1b[8;57H\x1b[0;1;37;44m00.13.55\x1b[0;30;40m\xdb"), std::string::npos);
}

TEST(NewFilesYears, TwoDigitYearsMeanTheYears1980To2079) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {" 010100\\r", {"Y2000", "Y2079"}},
      {" 311299\\r", {"Y1999", "Y2000", "Y2079"}},
      {" 010180\\r", {"Y1980", "Y1999", "Y2000", "Y2079"}},
      {" 010179\\r", {"Y2079"}},
  };
  for (const auto& [keys, found] : cases) {
    SCOPED_TRACE(keys);
    SearchHost t;
    t.add_area("Years", "YEARS", lines({"Y1980.ZIP [80] x", "Y1999.ZIP [99] x", "Y2000.ZIP [00] x", "Y2079.ZIP [79] x"}));
    for (const Day day : {Day{1980, 1, 1}, Day{1999, 12, 31}, Day{2000, 1, 1}, Day{2079, 12, 31}}) {
      t.add_file("YEARS", "Y" + std::to_string(day.year) + ".ZIP", day);
    }
    search_test::set_file_date(t.board.path("c/files/YEARS/FILES.BBS"), {1980, 1, 1});
    t.type(keys);
    t.run("__QMAR_N");
    std::string expected = header("Years");
    for (const std::string& name : found) {
      expected += name + ".ZIP    [" + name.substr(3) + "] \xfc" "00002 x\n";
    }
    EXPECT_EQ(t.result(), expected + kEndNewFiles);
  }
}

TEST(NewFilesAreas, SkipsExemptAndLockedAreasAndTheRestOfALostOne) {
  SearchHost s;
  s.add_area("Exempt one", "EX1", lines({"E1.ZIP [01] e1"}), 0, true);
  int exempt_char = s.add_area("Exempt char", "EX2", lines({"E2.ZIP [01] e2"}));
  s.patch_area(exempt_char, 246, '1');
  s.add_area("Locked", "LOCKED", lines({"K.ZIP [01] k"}), 100);
  s.add_area("Lost", "LOST", std::nullopt);
  s.add_area("Open", "OPEN", lines({"O.ZIP [01] o"}));
  for (const auto& [folder, name] : {std::pair{"EX1", "E1.ZIP"}, {"EX2", "E2.ZIP"}, {"LOCKED", "K.ZIP"},
                                     {"LOST", "L1.ZIP"}, {"LOST", "L2.ZIP"}, {"OPEN", "O.ZIP"}}) {
    s.add_file(folder, name, {2024, 6, 1});
  }
  s.edit_user(host::kUserCurrentArea, {4, 0});
  s.type(" 010124\\r");
  s.run("__QMAR_N");
  EXPECT_EQ(s.result(), header("Open") + "O.ZIP        [01] \xfc" "00006 o\n" + kEndNewFiles);
  for (const char* hidden : {"Exempt", "Locked"}) EXPECT_EQ(s.output().find(hidden), std::string::npos) << hidden;
  const std::string& out = s.output();
  EXPECT_NE(out.find("\rLost\x1b[KError!"), std::string::npos);
  EXPECT_EQ(out.find("Error!"), out.rfind("Error!"));  // no second file of the lost area is tried
  EXPECT_EQ(host::user_get16(s.stored_user().data(), host::kUserCurrentArea), 4);
}

TEST(NewFilesAreas, AKeyStopsTheSearchButThreeWaitingKeysAreDropped) {
  // On the test clock a search never waits: the keys are there when it starts. Each area drops
  // three, and the first file of the next poll sees a fourth.
  for (const auto& [keys, found] : {std::pair{"\\rxxx", kDay + kNew}, {"\\rxxxx", std::string()}}) {
    SCOPED_TRACE(keys);
    SearchHost s;
    s.add_area("Main", "MAIN", lines({"DAY.ZIP [02] day", "NEW.ZIP [03] new"}));
    s.add_file("MAIN", "DAY.ZIP", {2024, 3, 1});
    s.add_file("MAIN", "NEW.ZIP", {2024, 6, 30});
    s.edit_user(host::kUserNewFilesDate, {1, 3, 24});
    s.type(keys, 500, 0);
    s.run("__QMAR_N");
    EXPECT_EQ(s.result(), (found.empty() ? "" : header("Main") + found) + kEndNewFiles);
  }
}

TEST(NewFilesKeys, AltKSwitchesTheCursorKeyModeAndTheNextStartKeepsIt) {
  // How often the field is drawn: once at the start and once for every key it is given.
  auto draws = [](const std::string& out) {
    std::size_t n = 0;
    for (std::size_t at = out.find("\xdb\x1b[1D"); at != std::string::npos; at = out.find("\xdb\x1b[1D", at + 1)) ++n;
    return n;
  };
  struct Run {
    std::optional<std::string> stored;  // HOLVENIX.CRS before the start
    std::vector<std::uint16_t> local;   // local keys, 100 ms apart
    std::string stored_after;
    std::size_t draws;
  };
  const Run runs[] = {
      {std::nullopt, {host::kScanAltK}, "2\n", 1},
      {std::nullopt, {host::kScanAltK, host::kScanAltK}, "1\n", 1},
      {std::nullopt, {host::kScanUp}, "", 2},      // mode 1: the module takes the local Up
      {"2\n", {host::kScanUp}, "2\n", 1},          // mode 2: the host keeps it
      {"2\n", {host::kScanAltK, host::kScanUp}, "1\n", 2},
  };
  for (const Run& r : runs) {
    SearchHost t;
    if (r.stored) t.board.write("c/quilmar/HOLVENIX.CRS", *r.stored);
    for (std::size_t i = 0; i < r.local.size(); ++i) t.press_local(r.local[i], 100 * static_cast<int>(i + 1));
    t.type("\\r", 500);
    t.run("__QMAR_N");
    EXPECT_EQ(t.board.read("c/quilmar/HOLVENIX.CRS"), r.stored_after);
    EXPECT_EQ(draws(t.output()), r.draws);
  }
}

TEST(NewFilesKeys, HolvenixIniSetsTheReadersPauseOnTheTestClock) {
  // A local Enter 5 ms after the start is read at the end of the first turn's sleep, or at
  // once where the turn gives time away by release calls.
  const std::pair<std::optional<std::string>, std::int64_t> cases[] = {
      {std::nullopt, 50},                              // sleep 50
      {"MULTITSK=0\nSTRENGTH=2\n", 250},               // sleep S x 100 + 50
      {"MULTITSK=5\nSTRENGTH=2\n", 201},               // sleep S x 100 + 1
      {"MULTITSK=3\nSTRENGTH=2\n", 5},                 // 90 pauses, which end at the key
      {"MULTITSK=6\n", 5},                             // outside 0 to 5: one time slice
      {"STRENGTH=999\n", 32'750},                      // clamped to 327
  };
  for (const auto& [ini, waited] : cases) {
    SCOPED_TRACE(ini.value_or("no HOLVENIX.INI"));
    SearchHost t;
    if (ini) t.board.write("c/quilmar/HOLVENIX.INI", *ini);
    t.press_local('\r', 5);
    t.run("__QMAR_N");
    EXPECT_EQ(t.waited_ms(), waited);
    EXPECT_NE(t.result(), "");
  }
}

}  // namespace
