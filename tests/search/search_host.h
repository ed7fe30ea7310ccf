// The test host with the three search modules, and the pieces of a search board: areas,
// listings, dated files and the file index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/testhost/test_host.h"

namespace search_test {

namespace fs = std::filesystem;

inline constexpr const char* kEndNewFiles = "\n! <<< Keine weiteren neuen Dateien gefunden >>>\n";
inline constexpr const char* kEndKeyword = "\n! <<< Keine weiteren passenden Dateien gefunden >>>\n";
inline constexpr const char* kEndMask = "\n! <<< Keine weiteren Dateien entsprachen der Dateimaske >>>\n";

/// The three lines that head an area's entries in a result listing.
std::string header(const std::string& area_name);
/// The lines, each followed by `line_end`.
std::string lines(const std::vector<std::string>& text, const std::string& line_end = "\r\n");
/// `text` written `times` times over.
std::string repeat(const std::string& text, int times);
/// FILESIDX.PB holding these (name, area) records.
std::string index_records(const std::vector<std::pair<std::string, int>>& records);

struct Day {
  int year, month, day;
};
/// Sets a file's modification time to noon (local time) of that day.
void set_file_date(const fs::path& file, Day day);

/// Where the modules' sources live, for the golden files and ../shared.
fs::path source_dir();

class SearchHost : public testing_host::TestHost {
 public:
  SearchHost();
  /// Appends an area whose folder is C:\FILES\<folder>\ holding FILES.BBS with `listing`
  /// (none when nullopt); returns its number.
  int add_area(const std::string& name, const std::string& folder, const std::optional<std::string>& listing,
               int level = 0, bool exempt = false);
  /// A file of an area folder made by add_area, dated `day`.
  void add_file(const std::string& folder, const std::string& name, Day day);
  /// One byte of an area's record in FILECFG.PRO.
  void patch_area(int area, std::size_t offset, std::uint8_t value);
  /// Writes the file index.
  void set_index(const std::vector<std::pair<std::string, int>>& records);
  /// Changes the caller's record before the run.
  void edit_user(std::size_t offset, const std::vector<std::uint8_t>& bytes);
  /// The caller's record as the host stored it.
  std::vector<std::uint8_t> stored_user() const;
  /// The node's result listing.
  std::string result() const;
};

}  // namespace search_test
