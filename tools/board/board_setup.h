// What quilmar-board does to a board's files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/data.h"

namespace tools {

/// Writes a new board of that language: board.ini, drive C with its system and add-on
/// folders, QUILMAR.INI, the host screens and a FILECFG.PRO with one empty area. False with
/// `error` when DIR already holds a board or cannot be written.
bool init_board(const std::filesystem::path& dir, host::Language language, std::string& error);

struct AreaSettings {
  std::string name;
  std::string file_dir;                ///< DOS or native path of the area's files
  std::optional<std::string> listing;  ///< default: FILES.BBS in file_dir
  int group = 1;                       ///< 0 is no group: no chooser shows the area
  int level = 0;
  bool new_scan_exempt = false;
};
/// Sets the record's name, folder, listing, level, group and new-files exemption; its other
/// bytes stay. REQUIRES: area.listing is set.
void set_area_fields(host::FileAreaRecord& record, const AreaSettings& area);
/// Appends an area record to FILECFG.PRO; returns the area number, 0 with `error` on failure.
int add_area(const std::filesystem::path& dir, const AreaSettings& area, std::string& error);

struct UserSettings {
  std::string name;
  std::optional<int> level;
  std::optional<int> date_format;       ///< 2 day.month.year, 1 month-day-year
  std::optional<std::string> new_files_date;  ///< DD.MM.YY
  std::optional<int> area;
  std::optional<int> group;
};
/// Creates or changes a caller's record; false with `error` on failure.
bool set_user(const std::filesystem::path& dir, const UserSettings& user, std::string& error);

/// A DD.MM.YY date into day, month, two-digit year; false when it is none.
bool parse_date(const std::string& text, std::uint8_t date[3]);

/// The resolved folders and files, and the areas, as "key = value" lines; nullopt with `error` on failure.
std::optional<std::string> show_board(const std::filesystem::path& dir, std::string& error);

}  // namespace tools
