/*
 * Lists the board's file groups and changes a group's name in an ini file in the system folder.
 * Reading goes through the ini reader, while naming works on the raw lines, so that comments,
 * order and unrelated keys survive. The list joins two sources, the group numbers of the areas and
 * the named groups, so a group appears if either has it. Naming builds the whole new text in
 * memory and then replaces the file in one call.
 */
#include "tools/board/group_names.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "outside/groups_ini.h"
#include "outside/texts.h"
#include "outside/usable_area.h"
#include "runtime/board/ini_file.h"
#include "runtime/board/durable_file.h"
#include "tools/board/area_file.h"
#include "tools/board/file_bytes.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

fs::path names_path(const runtime::Board& board) { return board.system_path / outside::kGroupNamesFile; }

// The group number a line names, 0 for a comment or any other line.
int line_group(const std::string& line) {
  std::size_t equals = line.find('=');
  if (equals == std::string::npos) return 0;
  std::string key = line.substr(0, equals);
  char* end = nullptr;
  // strtol skips leading blanks and the loop below skips trailing ones, so " 7 = Games" names
  // group 7. "; 7 = Games" stops at the semicolon and gives 0, as do "7a" and 256.
  long n = std::strtol(key.c_str(), &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0' && n > 0 && n < 256 ? static_cast<int>(n) : 0;
}

}  // namespace

std::map<int, std::string> read_group_names(const runtime::Board& board) {
  std::map<int, std::string> names;
  auto ini = runtime::IniFile::load(names_path(board));
  if (!ini) return names;
  for (int n = 1; n < 256; ++n) {
    if (auto name = ini->find_any(std::to_string(n))) names[n] = *name;
  }
  return names;
}

CommandResult list_groups(const runtime::Board& board) {
  std::map<int, int> areas_in;
  for (const host::FileAreaRecord& area : read_area_file(board.system_path / "FILECFG.PRO").areas) {
    if (!outside::area_removed(area)) ++areas_in[host::area_group(area)];
  }
  std::map<int, std::string> names = read_group_names(board);
  // try_emplace leaves a counted group alone and adds a named group that has no areas with a count
  // of 0.
  for (const auto& [n, name] : names) areas_in.try_emplace(n, 0);
  std::string text = "group  areas  name\n";
  for (const auto& [n, count] : areas_in) {
    char line[160];
    char unnamed[32];
    std::snprintf(unnamed, sizeof unnamed, outside::kEnglishOutsideTexts.unnamed_group,  // the sysop's tool speaks English
                  static_cast<unsigned>(n));
    auto named = names.find(n);
    std::string shown = n == 0 ? "(no group: no chooser shows these areas)"
                        : named != names.end() ? named->second
                                               : std::string(unnamed) + " (no name)";
    std::snprintf(line, sizeof line, "%5d  %5d  %s\n", n, count, shown.c_str());
    text += line;
  }
  return CommandResult::done(text);
}

CommandResult name_group(const runtime::Board& board, int number, const std::string& name) {
  if (number < 1 || number > 255) return CommandResult::refused("group " + std::to_string(number) + ": groups are 1 to 255");
  // The empty test has to come first, because front() and back() need at least one character.
  if (name.empty() || name.size() > static_cast<std::size_t>(outside::kGroupNameWidth) ||
      name.find_first_of("\r\n") != std::string::npos || name.front() == ' ' || name.back() == ' ') {
    return CommandResult::refused("a group name is 1 to " + std::to_string(outside::kGroupNameWidth) +
                                  " characters on one line, without leading or trailing blanks");
  }
  std::string old_text = read_bytes(names_path(board));
  // One CR LF anywhere makes the whole file CR LF when it is written back; a new file gets plain
  // LF.
  std::string line_end = old_text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string text, line;
  bool replaced = false;
  std::istringstream lines(old_text);
  while (std::getline(lines, line)) {
    // getline leaves the CR on the line; it goes here so that line_end does not add a second one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line_group(line) == number) {
      if (replaced) continue;  // a repeated key: the chooser would read the first one only
      line = std::to_string(number) + " = " + name;
      replaced = true;
    }
    text += line + line_end;
  }
  // No line had this number, as when there was no file yet, so the name goes at the end.
  if (!replaced) text += std::to_string(number) + " = " + name + line_end;
  if (!runtime::replace_file(names_path(board), text.data(), text.size())) {
    return CommandResult::failed("cannot write " + names_path(board).string());
  }
  return CommandResult::done("group " + std::to_string(number) + " is now named \"" + name + "\"\n");
}

}  // namespace tools
