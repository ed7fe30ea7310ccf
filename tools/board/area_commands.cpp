/*
 * Lists, adds, changes and removes file areas, where an area's number is its one-based position
 * among the records of FILECFG.PRO. Editing and removing read the whole file, alter the records in
 * memory and write everything back. Adding and editing pass the same check of settings first, so a
 * refused command leaves the file as it was. The file index is rebuilt after the area file is
 * written, and a failed rebuild is only mentioned in the command's text.
 */
#include "tools/board/area_commands.h"

#include <cstdio>

#include "outside/usable_area.h"
#include "tools/board/area_file.h"
#include "tools/board/board_index.h"
#include "tools/board/caller_commands.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

bool one_line(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

// Why the settings cannot make an area, empty when they can.
std::string refusal(const runtime::Board& board, const AreaSettings& area) {
  // The listing is dereferenced without a test, so it must be set before the call:
  // add_area_command fills in a default and settings_of always supplies one.
  for (const auto& [what, text] : {std::pair{"name", area.name}, {"folder", area.file_dir}, {"listing", *area.listing}}) {
    // The limit is 79 because a field has 80 bytes and set_field keeps the last for the NUL;
    // longer text would be cut silently.
    if (text.empty() || text.size() > 79 || !one_line(text)) return std::string("the area's ") + what + " must be 1 to 79 characters on one line";
  }
  // Measured after with_separator has run on a new folder: "C" becomes "C\" and is refused here,
  // while "C:" becomes "C:\" and passes. area_files finds nothing in a folder this short.
  if (area.file_dir.size() <= 2) return "folder " + area.file_dir + ": too short for an area's folder";
  auto folder = runtime::board_path(board, area.file_dir);
  if (!folder || !fs::is_directory(*folder)) return "folder " + area.file_dir + ": no such folder";
  auto listing = runtime::board_path(board, *area.listing);
  // Only the folder of the listing must exist. The listing itself may be missing, which
  // note_listing then mentions.
  if (!listing || !fs::is_directory(listing->parent_path())) return "listing " + *area.listing + ": its folder does not exist";
  if (fs::exists(*listing) && !fs::is_regular_file(*listing)) return "listing " + *area.listing + ": not a file";
  // The level is stored in two bytes, so 65535 is the largest that fits.
  if (area.level < 0 || area.level > 65535) return "level " + std::to_string(area.level) + ": levels are 0 to 65535";
  if (area.group < 1 || area.group > 255) return "group " + std::to_string(area.group) + ": groups are 1 to 255";
  return "";
}

// Reads a record back into settings, so that an edit can start from what is stored.
AreaSettings settings_of(const host::FileAreaRecord& area) {
  return {field_text(area.name, sizeof area.name), field_text(area.file_dir, sizeof area.file_dir),
          field_text(area.listing_path, sizeof area.listing_path), host::area_group(area), area_level(area),
          area.new_scan_exempt != 0};
}

std::string describe(int number, const AreaSettings& area) {
  return "area " + std::to_string(number) + ": " + area.name + " (group " + std::to_string(area.group) + ", level " +
         std::to_string(area.level) + ", folder " + area.file_dir + ", listing " + *area.listing +
         (area.new_scan_exempt ? ", left out of the new-files search" : "") + ")\n";
}

// A line for a listing that is not there yet, which check would name.
std::string note_listing(const runtime::Board& board, const std::string& listing) {
  // A path that does not resolve gets the same note as a file that is not there.
  auto path = runtime::board_path(board, listing);
  return path && fs::exists(*path) ? "" : "note: listing " + listing + " does not exist yet (describe writes one)\n";
}

// Returns a sentence in both cases instead of failing the command, because the area change is
// already on disk by this time.
std::string reindex(const runtime::Board& board) {
  IndexResult result;
  std::string error;
  if (!build_index(board.dir, result, error)) return "file index not rebuilt: " + error + "\n";
  return "file index rebuilt: " + std::to_string(result.files) + (result.files == 1 ? " file" : " files") + "\n";
}

// The record of area `number`, or why there is none.
std::string find_area(const AreaFile& file, int number) {
  if (!file.readable) return "cannot read FILECFG.PRO";
  // Zero needs the first test, since it would pass the comparison with the size. Once this returns
  // empty, number - 1 is a valid index.
  if (number < 1 || static_cast<std::size_t>(number) > file.areas.size()) {
    return "area " + std::to_string(number) + ": no such area (the board has " + std::to_string(file.areas.size()) + ")";
  }
  return "";
}

}  // namespace

fs::path area_file_path(const runtime::Board& board) { return board.system_path / "FILECFG.PRO"; }

CommandResult list_areas(const runtime::Board& board) {
  AreaFile file = read_area_file(area_file_path(board));
  if (!file.readable) return CommandResult::failed("cannot read " + area_file_path(board).string());
  std::string text = "area group level files  name / folder / listing\n";
  for (std::size_t i = 0; i < file.areas.size(); ++i) {
    const host::FileAreaRecord& area = file.areas[i];
    char line[400];
    // A removed area keeps its row, so the numbers shown stay the ones the other commands take.
    if (outside::area_removed(area)) {
      std::snprintf(line, sizeof line, "%4zu  (removed)\n", i + 1);
    } else {
      AreaSettings s = settings_of(area);
      // The 24 blanks put folder and listing under the name, whose column starts after
      // 4+1+5+1+5+1+5+2 characters. Three full 80-byte fields make about 335 characters, which
      // fits the 400 of the buffer.
      std::snprintf(line, sizeof line, "%4zu %5d %5d %5zu  %s%s\n%24s%s\n%24s%s\n", i + 1, s.group, s.level,
                    area_files(board, area).size(), s.name.c_str(), s.new_scan_exempt ? " (no new-files scan)" : "", "",
                    s.file_dir.c_str(), "", s.listing->c_str());
    }
    text += line;
  }
  return CommandResult::done(text);
}

CommandResult add_area_command(const runtime::Board& board, const AreaSettings& given) {
  AreaSettings area = given;
  // The separator comes first because the default listing is appended to the folder: "C:\NEW"
  // gives "C:\NEW\FILES.BBS".
  area.file_dir = with_separator(area.file_dir);
  if (!area.listing) area.listing = area.file_dir + "FILES.BBS";
  if (std::string why = refusal(board, area); !why.empty()) return CommandResult::refused(why);
  std::string error;
  int number = add_area(board.dir, area, error);
  // Area numbers start at 1, so zero stands for failure.
  if (!number) return CommandResult::failed(error);
  return CommandResult::done(describe(number, area) + note_listing(board, *area.listing) + reindex(board));
}

CommandResult edit_area(const runtime::Board& board, int number, const AreaChanges& changes) {
  AreaFile file = read_area_file(area_file_path(board));
  if (std::string why = find_area(file, number); !why.empty()) return CommandResult::refused(why);
  // A reference into the vector, so that set_area_fields changes what is written below. The vector
  // must not grow or shrink while it is in use.
  host::FileAreaRecord& record = file.areas[static_cast<std::size_t>(number) - 1];
  if (outside::area_removed(record)) return CommandResult::refused("area " + std::to_string(number) + ": removed");
  AreaSettings area = settings_of(record);
  if (changes.name) area.name = *changes.name;
  // A new folder does not move the listing, which keeps its stored path unless it is changed too.
  if (changes.file_dir) area.file_dir = with_separator(*changes.file_dir);
  if (changes.listing) area.listing = *changes.listing;
  if (changes.level) area.level = *changes.level;
  if (changes.group) area.group = *changes.group;
  if (changes.new_scan_exempt) area.new_scan_exempt = *changes.new_scan_exempt;
  // Checks the merged settings and not just the changes, so raising only the level is still
  // refused when the stored folder no longer exists.
  if (std::string why = refusal(board, area); !why.empty()) return CommandResult::refused(why);
  set_area_fields(record, area);
  if (!write_area_file(area_file_path(board), file.areas)) return CommandResult::failed("cannot write " + area_file_path(board).string());
  std::string text = "changed " + describe(number, area) + note_listing(board, *area.listing);
  // Changes of name, level, group or the new-files flag leave the index as it is.
  if (changes.file_dir || changes.listing) text += reindex(board);
  return CommandResult::done(text);
}

CommandResult remove_area(const runtime::Board& board, int number, bool renumber) {
  AreaFile file = read_area_file(area_file_path(board));
  if (std::string why = find_area(file, number); !why.empty()) return CommandResult::refused(why);
  auto at = file.areas.begin() + (number - 1);
  bool was_removed = outside::area_removed(*at);
  // With renumber, a blank record is accepted, which is how one left by an earlier removal can be
  // taken out.
  if (was_removed && !renumber) return CommandResult::refused("area " + std::to_string(number) + ": already removed");
  // The name is copied now because the record is erased or blanked before the text is complete.
  std::string name = field_text(at->name, sizeof at->name);
  std::string text = was_removed ? "the blank record of area " + std::to_string(number) + " is gone"
                                 : "area " + std::to_string(number) + " (" + name + ") removed";
  if (renumber) {
    file.areas.erase(at);
    // The size is already one less here. Removing area 2 of 5 leaves 4, giving "areas 3 to 5 are
    // now 2 to 4"; removing area 5 leaves 4, below 5, and no area has moved.
    text += file.areas.size() >= static_cast<std::size_t>(number)
                ? "; areas " + std::to_string(number + 1) + " to " + std::to_string(file.areas.size() + 1) +
                      " are now " + std::to_string(number) + " to " + std::to_string(file.areas.size()) + "\n"
                : "\n";
  } else {
    *at = host::FileAreaRecord{};
    text += "; its record is left blank, so no other area's number moves\n";
  }
  // Written before the callers are renumbered, so a failed write leaves their area numbers
  // matching the old file.
  if (!write_area_file(area_file_path(board), file.areas)) return CommandResult::failed("cannot write " + area_file_path(board).string());
  if (renumber) text += renumber_callers(board, number);
  return CommandResult::done(text + reindex(board));
}

}  // namespace tools
