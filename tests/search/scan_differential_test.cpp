// The listing scan against the literal one (the area listing read again for every candidate):
// on many random boards each search of quilmar writes what quilmar-literal writes, the result
// listing and the screen, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/records.h"
#include "tests/search/search_host.h"
#include "tests/testhost/programs.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;

// Few names, so that lines share them: prefixes of each other, names without extension,
// the same file listed twice, names in several cases, a name that also begins continuation lines,
// a name longer than the keyword search keeps.
constexpr const char* kNames[] = {"A.ZIP", "AB.ZIP", "A", "AB", "README", "README.TXT", "READ.ME", "MODEM.ZIP",
                                  "X1.ARJ", "!BANG.ZIP", "-DASH.ZIP", "Z.ZIP", "+P.ZIP", "LONGFILENAME.ZIP"};
constexpr const char* kTexts[] = {"[01] first file", "[2] short bracket", "no bracket at all", "[ab] modem tool",
                                  "[99] a description long enough to be split into two lines by the writer, ok",
                                  "[07]", "[x", "MoDeM in mixed case"};

class RandomBoard {
 public:
  RandomBoard(const fs::path& dir, std::uint32_t seed)
      : dir_(dir), random_(seed), long_lines_(seed % 2 == 0), long_listing_(seed % 8 == 0) {}

  void write() {
    fs::create_directories(dir_ / "c/files");
    std::ofstream config(dir_ / "c/system/FILECFG.PRO", std::ios::binary | std::ios::trunc);
    int areas = 1 + pick(4);
    for (int area = 1; area <= areas; ++area) {
      host::FileAreaRecord record = write_area(area);
      config.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    write_index(areas);
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string in_some_case(std::string name) {
    int how = pick(3);
    for (char& c : name) {
      if (how == 1 || (how == 2 && pick(2))) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
  }

  std::string random_line() {
    // The same name again now and then: a file listed twice in a row.
    if (pick(4) != 0) last_name_ = kNames[pick(std::size(kNames))];
    std::string name = in_some_case(last_name_);
    switch (pick(14)) {
      case 0: return " + continued " + std::string(kTexts[pick(std::size(kTexts))]);
      case 1: return "      + column six";
      case 2: return "+" + std::string(pick(2) ? "modem" : "plus") + std::string(pick(3) * 30, 'c');
      case 3: return "       + column seven is other";
      case 4: return pick(2) ? "; comment modem" : "------------------";
      case 5: return pick(2) ? "! info line" : "";
      case 6: return name;  // no space: a raw line
      // Only on some boards: a line this long is cut into pieces, differently by the two passes.
      case 7: return long_lines_ ? name + " [LL] " + std::string(240, 'w') + " modem in the second piece" : name + " [ab] modem";
      default: return name + " " + kTexts[pick(std::size(kTexts))];
    }
  }

  host::FileAreaRecord write_area(int area) {
    std::string folder = "AREA" + std::to_string(area);
    fs::create_directories(dir_ / "c/files" / folder);
    std::string listing;
    // Now and then a listing long enough that a first character's lines are sorted by their keys;
    // on some boards the first area's listing is longer than the keyword scan's window (64 KB).
    int lines = long_listing_ && area == 1 ? 3000 : pick(6) == 0 ? 100 + pick(200) : pick(40);
    for (; lines > 0; --lines) listing += random_line() + (pick(4) ? "\r\n" : "\n");
    if (pick(3) == 0) listing += random_line();  // a last line without a line end
    bool has_listing = pick(8) != 0;
    if (has_listing) std::ofstream(dir_ / "c/files" / folder / "FILES.BBS", std::ios::binary) << listing;
    for (const char* name : kNames) {
      if (pick(3) == 0) continue;  // listed but missing
      fs::path file = dir_ / "c/files" / folder / in_some_case(name);
      std::ofstream(file, std::ios::binary) << "x";
      search_test::set_file_date(file, {pick(2) ? 1999 : 2024, 1 + pick(12), 1 + pick(28)});
    }
    host::FileAreaRecord record{};
    std::snprintf(record.name, sizeof record.name, "Area %d", area);
    std::snprintf(record.listing_path, sizeof record.listing_path, "C:\\FILES\\%s\\FILES.BBS", folder.c_str());
    std::snprintf(record.file_dir, sizeof record.file_dir, "C:\\FILES\\%s%s", folder.c_str(), pick(2) ? "\\" : "");
    record.access[0] = pick(5) == 0 ? 200 : 0;  // an area the caller may not use
    record.new_scan_exempt = pick(6) == 0 ? '1' : 0;
    return record;
  }

  // Index records in any order, areas interleaved, some of areas the host does not know.
  void write_index(int areas) {
    std::vector<std::pair<std::string, int>> records;
    for (int n = pick(30); n > 0; --n) records.push_back({kNames[pick(std::size(kNames))], 1 + pick(areas + 1)});
    std::ofstream(dir_ / "c/system/FILESIDX.PB", std::ios::binary) << search_test::index_records(records);
  }

  fs::path dir_;
  std::mt19937 random_;
  bool long_lines_;
  bool long_listing_;
  std::string last_name_ = kNames[0];
};

// Where the two texts first differ: a diff of whole results of a long listing would take more
// memory than the machine has.
testing::AssertionResult same_text(const std::string& fast, const std::string& literal) {
  if (fast == literal) return testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(std::mismatch(fast.begin(), fast.end(), literal.begin(), literal.end()).first - fast.begin());
  return testing::AssertionFailure() << "the fast scan's " << fast.size() << " bytes and the literal scan's " << literal.size()
                                     << " differ from byte " << at << ": " << testing::PrintToString(fast.substr(at, 80))
                                     << " against " << testing::PrintToString(literal.substr(at, 80));
}

struct SearchRun {
  const char* module;
  const char* keys;
};
constexpr SearchRun kRuns[] = {{"__QMAR_N", " 010100\\r"}, {"__QMAR_S", "modem\\r"}, {"__QMAR_S", "zip\\r"},
                         {"__QMAR_S", "[ab\\r"}, {"__QMAR_S", "m.z\\r"},
                         {"__QMAR_F", "*.zip\\r"}, {"__QMAR_F", "a*.*\\r"}, {"__QMAR_F", "*.*\\r"}};

TEST(ScanDifferential, TheScanWritesWhatTheLiteralScanWritesOnRandomBoards) {
  testing_host::TempBoard scratch;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("board seed " + std::to_string(seed));
    fs::path board = scratch.dir() / ("B" + std::to_string(seed));
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "user", board, "Sysop", "--level", "100", "--date-format", "dmy"},
                          scratch.dir()).status, 0);
    RandomBoard(board, seed).write();
    for (const SearchRun& run : kRuns) {
      SCOPED_TRACE(std::string(run.module) + " " + run.keys);
      std::vector<std::string> args{"--board", board, "--keys", run.keys, "--module", run.module};
      args.insert(args.begin(), QUILMAR_BIN);
      testing_host::ProgramRun fast = run_program(args, scratch.dir());
      std::string fast_result = read_file(board / "c/quilmar.1");
      args[0] = QUILMAR_LITERAL_BIN;
      testing_host::ProgramRun literal = run_program(args, scratch.dir());
      ASSERT_EQ(fast.status, 0);
      ASSERT_EQ(literal.status, 0);
      EXPECT_GT(fast_result.size(), 0u);
      EXPECT_TRUE(same_text(fast_result, read_file(board / "c/quilmar.1")));
      EXPECT_TRUE(same_text(fast.out, literal.out));
    }
  }
}

}  // namespace
