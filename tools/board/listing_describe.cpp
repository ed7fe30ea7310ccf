/*
 * Adds entries to an area's listing for the files in its folder that have none. The listing is
 * read first to collect the names it holds, then each file in the folder is checked against them,
 * and a new one gets its text from a description file inside the archive or a fixed phrase. New
 * entries gather in a string of their own, so the existing bytes of the listing stay as they are.
 * The file is replaced once at the end, and the report is built up along the way.
 */
#include "tools/board/listing_describe.h"

#include <set>

#include "outside/usable_area.h"
#include "runtime/archive/archive_library.h"
#include "runtime/archive/archive_member.h"
#include "runtime/board/durable_file.h"
#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"
#include "tools/board/area_commands.h"
#include "tools/board/area_file.h"
#include "tools/board/dos_name.h"
#include "tools/board/file_bytes.h"
#include "tools/board/listing_form.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Counts lines that hold text; blank ones are dropped before they count.
constexpr std::size_t kMaxLines = 10;
constexpr std::size_t kMaxLineLength = 150;  // a search reads a listing line in pieces of 199
constexpr const char* kNoDescription = "no description";

std::string cleaned(std::string line) {
  // Control characters, CR and tab among them, become blanks first, so that the trim below also
  // removes them from the ends.
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  std::size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
  // A line of blanks gives an empty string, which description_lines drops. The length is cut after
  // the leading blanks are gone, so they use up none of the 150 characters.
  return first == std::string::npos ? "" : line.substr(first, std::min(last - first + 1, kMaxLineLength));
}

struct Described {
  std::vector<std::string> lines;
  std::string source;  // the member's name, or empty
};

// The result holds at least one line on either path, which entry_text and describe_area rely on
// when they call front(). A description file of nothing but blanks also ends in the fixed phrase.
Described describe_file(const fs::path& file) {
  auto member = runtime::read_archive_member(file, {"FILE_ID.DIZ", "DESC.SDI"});
  if (member) {
    std::vector<std::string> lines = description_lines(member->bytes);
    if (!lines.empty()) return {lines, member->name};
  }
  return {{kNoDescription}, ""};
}

std::string entry_text(const std::string& name, const std::vector<std::string>& lines, const std::string& line_end) {
  std::string text = name;
  // Short names are padded to 12 and one blank follows, so descriptions line up: "A.ZIP" gets 7
  // blanks and then 1. A 12-character name gets just the one.
  if (text.size() < 12) text.resize(12, ' ');
  text += " " + lines.front() + line_end;
  for (std::size_t i = 1; i < lines.size(); ++i) text += "+ " + lines[i] + line_end;
  return text;
}

}  // namespace

std::vector<std::string> description_lines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < kMaxLines) {
    std::size_t end = text.find('\n');
    std::string line = cleaned(std::string(text.substr(0, end)));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

CommandResult describe_area(const runtime::Board& board, int number) {
  AreaFile file = read_area_file(area_file_path(board));
  // The range test must come before the test for a removed area, which already indexes with number
  // - 1.
  if (number < 1 || static_cast<std::size_t>(number) > file.areas.size() || outside::area_removed(file.areas[number - 1])) {
    return CommandResult::refused("area " + std::to_string(number) + ": no such area");
  }
  const host::FileAreaRecord& area = file.areas[static_cast<std::size_t>(number) - 1];
  AreaPaths paths = area_paths(board, area);
  const std::string folder = field_text(area.file_dir, sizeof area.file_dir);
  const std::string listing_name = field_text(area.listing_path, sizeof area.listing_path);
  if (!paths.folder || !fs::is_directory(*paths.folder)) return CommandResult::refused("folder " + folder + ": no such folder");
  if (!paths.listing || !fs::is_directory(paths.listing->parent_path())) {
    return CommandResult::refused("listing " + listing_name + ": its folder does not exist");
  }

  std::string old = read_bytes(*paths.listing);
  // A listing with no line end at all, a new one included, gets CR LF; one that has only bare LF
  // keeps LF.
  const std::string line_end = old.find('\n') == std::string::npos || old.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::set<std::string> listed;
  std::string text;
  for (const ListingLine& line : read_listing(old)) {
    if (line.form == LineForm::kEntry) listed.insert(support::ascii_upper(entry_name(line.text)));
  }
  std::set<std::string> on_disk;
  std::string added;
  int from_archive = 0, plain = 0;
  for (const runtime::DirEntry& entry : area_files(board, area)) {
    std::string upper = support::ascii_upper(entry.name);
    // Noted before the skips below, so that a file already listed or without a DOS name is not
    // reported as missing from the folder.
    on_disk.insert(upper);
    if (listed.count(upper)) continue;
    if (!is_dos_name(entry.name)) {
      text += "skipped " + entry.name + ": no DOS name (quilmar-board import --rename gives it one)\n";
      continue;
    }
    Described d = describe_file(*paths.folder / entry.name);
    added += entry_text(entry.name, d.lines, line_end);
    ++(d.source.empty() ? plain : from_archive);
    text += "added " + entry.name + ": " + d.lines.front() + (d.source.empty() ? "" : " (from " + d.source + ")") + "\n";
  }
  // Asked only when some file got the fixed phrase, since a problem with the archive library may
  // be the reason.
  if (plain > 0 && !runtime::archive_library_problem().empty()) {
    text += "archives not looked into: " + runtime::archive_library_problem() + "\n";
  }
  for (const std::string& name : listed) {
    if (!on_disk.count(name)) text += "listed but not in " + folder + ": " + name + " (left in the listing)\n";
  }
  // With nothing to add, the listing is not rewritten, and a missing one is not created.
  if (!added.empty()) {
    // New entries go before a Ctrl-Z, which ends the text for every reader.
    std::size_t end = std::min(old.find('\x1a'), old.size());
    // Without a Ctrl-Z the position is the size, so head is the whole text and nothing follows the
    // new entries.
    std::string head = old.substr(0, end);
    // The last line may lack its line end, and the first new entry would then run on in it.
    if (!head.empty() && head.back() != '\n') head += line_end;
    std::string bytes = head + added + old.substr(end);
    if (!runtime::replace_file(*paths.listing, bytes.data(), bytes.size())) {
      return CommandResult::failed("cannot write " + paths.listing->string());
    }
  }
  return CommandResult::done(text + listing_name + ": " + std::to_string(from_archive + plain) + " entries added (" +
                             std::to_string(from_archive) + " described by the archive, " + std::to_string(plain) +
                             " with \"" + kNoDescription + "\")\n");
}

}  // namespace tools
