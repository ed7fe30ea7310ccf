/*
 * Lists callers, changes one caller's record, and moves all callers' area numbers after an area
 * has left the board. Listing and renumbering both walk the record files in the users folder, then
 * reach each caller's tags through UserStore by the name held in the record. A single change is
 * checked here in full before set_user writes it. Current areas and tags both hold area numbers,
 * so renumbering has to treat them alike.
 */
#include "tools/board/caller_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/user_record.h"
#include "outside/usable_area.h"
#include "runtime/board/durable_file.h"
#include "runtime/board/user_store.h"
#include "tools/board/area_commands.h"
#include "tools/board/area_file.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

struct Caller {
  std::string file;  // the name stored in the record: what UserStore finds the files by
  runtime::UserRecord record;
};

std::string record_name(const runtime::UserRecord& record) {
  return field_text(reinterpret_cast<const char*>(record.data() + host::kUserName), host::kUserNameSize);
}

// Gives the callers sorted by name, as a directory is read in no fixed order. Files that are too
// short for a whole record are left out, and a users folder that cannot be opened gives an empty
// list.
std::vector<Caller> read_callers(const runtime::Board& board) {
  std::vector<Caller> callers;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(board.users_path, ec)) {
    if (entry.path().extension() != ".usr" || !entry.is_regular_file()) continue;
    runtime::WholeFile read = runtime::read_whole_file(entry.path(), host::kUserRecordSize);
    if (read.bytes.size() < host::kUserRecordSize) continue;
    Caller caller;
    std::memcpy(caller.record.data(), read.bytes.data(), caller.record.size());
    caller.file = record_name(caller.record);
    callers.push_back(caller);
  }
  std::sort(callers.begin(), callers.end(), [](const Caller& a, const Caller& b) { return a.file < b.file; });
  return callers;
}

std::string describe(const runtime::UserRecord& record, std::size_t tags) {
  const std::uint8_t* r = record.data();
  char line[200];
  std::snprintf(line, sizeof line, "level %u, area %u, group %u, new files since %02u.%02u.%02u, dates %s, %zu tagged",
                host::user_get16(r, host::kUserSecurityLevel), host::user_get16(r, host::kUserCurrentArea),
                host::user_get16(r, host::kUserCurrentGroup), r[host::kUserNewFilesDate], r[host::kUserNewFilesDate + 1],
                r[host::kUserNewFilesDate + 2], r[host::kUserDateFormat] == host::kDayFirstDates ? "dmy" : "mdy", tags);
  return line;
}

}  // namespace

CommandResult list_users(const runtime::Board& board) {
  runtime::UserStore users(board.users_path);
  std::string text;
  for (const Caller& caller : read_callers(board)) {
    text += record_name(caller.record) + ": " + describe(caller.record, users.load_tags(caller.file).size()) + "\n";
  }
  return CommandResult::done(text.empty() ? "no callers yet\n" : text);
}

// Every refusal comes before set_user, because the status for refused promises that nothing was
// written.
CommandResult user_command(const runtime::Board& board, const UserSettings& user) {
  if (user.name.empty() || user.name.size() >= host::kUserNameSize) {
    return CommandResult::refused("a caller's name is 1 to " + std::to_string(host::kUserNameSize - 1) + " characters");
  }
  if (user.area) {
    AreaFile file = read_area_file(area_file_path(board));
    // A negative area becomes a huge unsigned number and fails the upper limit. The test for 0
    // must come before areas[n - 1], which would otherwise index in front of the first record.
    std::size_t n = static_cast<std::size_t>(*user.area);
    if (n < 1 || n > file.areas.size() || outside::area_removed(file.areas[n - 1])) {
      return CommandResult::refused("area " + std::to_string(*user.area) + ": no such area");
    }
  }
  if (user.group && (*user.group < 1 || *user.group > 255)) {
    return CommandResult::refused("group " + std::to_string(*user.group) + ": groups are 1 to 255");
  }
  std::uint8_t date[3];
  // Only the verdict counts here; the parsed bytes are dropped and set_user parses the text again.
  if (user.new_files_date && !parse_date(*user.new_files_date, date)) {
    return CommandResult::refused("new-files date " + *user.new_files_date + " is not DD.MM.YY");
  }
  runtime::UserStore users(board.users_path);
  runtime::UserRecord record;
  bool existed = users.load(user.name, record);
  std::string error;
  if (!set_user(board.dir, user, error)) return CommandResult::failed(error);
  // Loaded again so that the message shows what the store now holds, not what was asked for.
  users.load(user.name, record);
  return CommandResult::done("caller " + user.name + (existed ? " changed: " : " created: ") +
                             describe(record, users.load_tags(user.name).size()) + "\n");
}

// The old tags go in one write; the renumbered ones are added back on the list as it is then.
bool renumber_tags(runtime::TagList list, const std::vector<host::TaggedFile>& old_tags,
                   const std::vector<host::TaggedFile>& new_tags) {
  list.load();
  list.remove_each(old_tags);
  bool ok = list.flush();
  // add stands before `&& ok` so that it runs for each tag, even after one has failed. The other
  // way round, the first failure would skip all the remaining tags.
  for (const host::TaggedFile& tag : new_tags) ok = list.add(tag) && ok;
  return ok && list.flush();
}

// Must run once per removal: with area 3 removed, 5 becomes 4, and a second run would make it 3. A
// write that fails is added to the returned lines and the loop goes on to the next caller.
std::string renumber_callers(const runtime::Board& board, int removed) {
  runtime::UserStore users(board.users_path);
  int changed = 0, dropped = 0;
  std::string failures;
  for (Caller& caller : read_callers(board)) {
    bool touched = false;
    runtime::UserRecord base = caller.record;
    std::uint8_t* r = caller.record.data();
    int area = host::user_get16(r, host::kUserCurrentArea);
    if (area >= removed) {
      // With area 3 removed, a caller in area 3 goes to 1, one in area 7 goes to 6, and one in
      // area 2 is not touched.
      host::user_set16(r, host::kUserCurrentArea, static_cast<std::uint16_t>(area == removed ? 1 : area - 1));
      touched = true;
    }
    std::vector<host::TaggedFile> tags = users.load_tags(caller.file), kept;
    // Each tag is copied, so `tags` keeps the old numbers: they are compared with `kept` below and
    // tell renumber_tags what to take out.
    for (host::TaggedFile tag : tags) {
      int tagged = host::tagged_area(tag);
      if (tagged == removed) {
        ++dropped;
        continue;
      }
      if (tagged > removed) host::set_tagged_area(tag, static_cast<std::uint16_t>(tagged - 1));
      kept.push_back(tag);
    }
    // Equal sizes mean that no tag was dropped, so both lists line up and a byte comparison finds
    // any changed number. The test for empty keeps memcmp away from the null pointers that empty
    // vectors may give.
    bool tags_moved = tags.size() != kept.size() ||
                      (!tags.empty() && std::memcmp(tags.data(), kept.data(), tags.size() * sizeof(host::TaggedFile)) != 0);
    if (touched && !users.save(caller.file, caller.record, base)) failures += "cannot write " + users.record_path(caller.file).string() + "\n";
    if (tags_moved && !renumber_tags(users.tag_list(caller.file), tags, kept)) {
      failures += "cannot write the tags of " + record_name(caller.record) + "\n";
    }
    // A caller counts once, even when both the current area and the tags changed.
    changed += touched || tags_moved;
  }
  return std::to_string(changed) + (changed == 1 ? " caller's" : " callers'") + " current area and tags renumbered" +
         (dropped ? ", " + std::to_string(dropped) + " tags of the removed area dropped" : "") + "\n" + failures;
}

}  // namespace tools
