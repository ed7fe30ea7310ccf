// Boards built from real area listings of the early 1990s (../shared/data/files_bbs), which no
// one here wrote: every search must copy their entries whole and well-formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ascii_case.h"
#include "tests/search/search_host.h"

namespace {

namespace fs = std::filesystem;
using search_test::SearchHost;

// A line feed at the very end adds no empty line: "a\n\nb" gives a, an empty line and b, while
// "a\n" gives just a.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    out.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

struct RealArea {
  int number;
  std::vector<std::string> lines;  // as a text read sees them: up to the Ctrl-Z, without CR LF
  std::vector<std::string> names;  // the entries' names, in the listing's order
};

// Entries in these listings start with a letter or digit; the rest are blank-led or empty.
RealArea read_listing(const std::string& bytes, int number) {
  RealArea area{number, {}, {}};
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  std::erase(text, '\r');
  area.lines = split_lines(text);
  for (const std::string& line : area.lines) {
    // The cast keeps code page 437 bytes above 127 from reaching isalnum as negative values. A
    // line without a blank is a name as a whole.
    if (!line.empty() && std::isalnum(static_cast<unsigned char>(line[0]))) area.names.push_back(line.substr(0, line.find(' ')));
  }
  return area;
}

struct Result {
  std::vector<std::pair<int, std::string>> entries;  // (area, name column trimmed)
  std::string fault;                                 // empty when every line is well-formed
};

// The plus may stand in columns 0 to 6, but past column 0 only if the line starts with a blank;
// what lies between is not looked at. A plus in column 7 is too far right.
bool is_continuation(const std::string& line) {
  return line[0] == '+' || (line[0] == ' ' && line.substr(1, 6).find('+') != std::string::npos);
}

// Every line of a result listing is empty, information, a "+" line right after an entry or a
// header, a continuation, or an entry with its marker and area number.
Result read_result(const std::string& text) {
  Result r;
  if (text.find('\0') != std::string::npos) r.fault = "a NUL byte";
  std::string previous;
  for (const std::string& line : split_lines(text)) {
    // In an entry the name fills columns 0 to 12 and the area number columns 19 to 23, so 00002
    // there means area 2. The length test comes first to keep the indexing in range, and the digit
    // test means stoi below cannot fail.
    bool entry = line.size() >= 25 && line[13] == '[' && line[16] == ']' && line[17] == ' ' &&
                 line[18] == '\xfc' && line[24] == ' ' &&
                 std::all_of(line.begin() + 19, line.begin() + 24, [](char c) { return c >= '0' && c <= '9'; });
    // A line with a plus in column 0 passes only straight after a header or a line with the 0xFC
    // marker in column 18, so a second such line in a row is a fault.
    bool fits = line.empty() || line[0] == '!' || entry ||
                (line[0] == '+' && (previous.rfind("! \a[", 0) == 0 || (previous.size() > 18 && previous[18] == '\xfc'))) ||
                (line[0] != '+' && is_continuation(line));
    if (!fits && r.fault.empty()) r.fault = "line \"" + line + "\" after \"" + previous + "\"";
    if (entry) {
      std::string name = line.substr(0, 13);
      name.erase(name.find_last_not_of(' ') + 1);
      r.entries.push_back({std::stoi(line.substr(19, 5)), name});
    }
    previous = line;
  }
  return r;
}

class RealListings : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path data = search_test::source_dir() / ".." / "shared" / "data" / "files_bbs";
    if (!fs::is_directory(data)) GTEST_SKIP() << "no " << data;
    std::vector<fs::path> listings;
    for (const auto& entry : fs::directory_iterator(data)) {
      if (entry.path().extension() == ".bbs") listings.push_back(entry.path());
    }
    // Directory order is unspecified; sorting ties folder names and area numbers to the listings'
    // names.
    std::sort(listings.begin(), listings.end());
    std::vector<std::pair<std::string, int>> index;
    for (const fs::path& listing : listings) {
      std::ifstream in(listing, std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::string folder = "REAL" + std::to_string(areas.size());
      RealArea area = read_listing(bytes, t.add_area(listing.stem().string(), folder, bytes));
      for (const std::string& name : area.names) {
        t.add_file(folder, name, {2024, 1, 1});
        index.push_back({name, area.number});
      }
      // The listing lies in the searched folder, so an old date keeps it from counting as a new
      // file.
      search_test::set_file_date(t.board.path("c/files/" + folder + "/FILES.BBS"), {1990, 1, 1});
      areas.push_back(area);
    }
    t.set_index(index);
  }
  Result search(const std::string& module, const std::string& keys) {
    t.type(keys, 500, 0);
    t.run(module);
    return read_result(t.result());
  }
  SearchHost t;
  std::vector<RealArea> areas;
};

TEST_F(RealListings, TheMaskSearchCopiesEveryEntryInIndexOrder) {
  Result r = search("__QMAR_F", "*.*\\r");
  EXPECT_EQ(r.fault, "");
  std::vector<std::pair<int, std::string>> expected;
  // SetUp filled the index area by area in listing order, so the same walk gives the expected
  // order.
  for (const RealArea& area : areas) {
    for (const std::string& name : area.names) expected.push_back({area.number, name});
  }
  EXPECT_EQ(r.entries, expected);
}

TEST_F(RealListings, TheNewFilesSearchCopiesEveryEntryInFolderOrder) {
  // The typed date is the very day the entries' files carry, so the search must count that day as
  // new.
  Result r = search("__QMAR_N", " 010124\\r");
  EXPECT_EQ(r.fault, "");
  std::vector<std::pair<int, std::string>> expected;
  for (const RealArea& area : areas) {
    // Sorted in a copy without regard to case, which stands for the folder's order; area.names
    // keeps the listing's order.
    std::vector<std::string> names = area.names;
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return support::ascii_upper(a) < support::ascii_upper(b); });
    for (const std::string& name : names) expected.push_back({area.number, name});
  }
  EXPECT_EQ(r.entries, expected);
}

TEST_F(RealListings, TheKeywordSearchCopiesTheEntriesWhoseLinesHoldIt) {
  Result r = search("__QMAR_S", "bbs\\r");
  EXPECT_EQ(r.fault, "");
  std::vector<std::pair<int, std::string>> expected;
  for (const RealArea& area : areas) {
    std::string current;
    for (const std::string& line : area.lines) {
      if (!line.empty() && std::isalnum(static_cast<unsigned char>(line[0]))) current = line.substr(0, line.find(' '));
      // An entry counts once however many of its lines hold the word, so a match equal to the last
      // pair is dropped. The area is part of the pair, so the same name at the start of the next
      // area still counts. Lines above an area's first entry have no current name and are passed
      // over.
      bool repeat = !expected.empty() && expected.back() == std::pair{area.number, current};
      if (!current.empty() && support::ascii_upper(line).find("BBS") != std::string::npos && !repeat) {
        expected.push_back({area.number, current});
      }
    }
  }
  // Keeps the comparison below from passing on two empty lists.
  EXPECT_GT(expected.size(), 10u);
  EXPECT_EQ(r.entries, expected);
}

}  // namespace
