/*
 * Loads and saves callers' records in one folder and hands out their tag lists. load() first moves
 * a file with the earlier kind of name to the present one, then reads the record, and puts an
 * unusable file aside so that a fresh record can take its place. save() reads the disk again and
 * lays this side's changes over what it finds, so it needs the base that the last load or save
 * left. Both work under the caller's lock file, whose path the tag list gets as well.
 */
#include "runtime/board/user_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/board/durable_file.h"
#include "runtime/board/file_lock.h"
#include "support/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr int kMostKeptAside = 999;

// Links are not followed, so a dangling link counts as there and no rename replaces it. A path
// that cannot be examined counts as not there.
bool is_there(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The file name of releases before the present one: lower case, other bytes '_'. It gave
// "Bob Smith" and "bob.smith" one file.
std::string earlier_stem(std::string_view name) {
  std::string stem;
  for (char c : name) {
    bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    stem += letter_or_digit ? static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) : '_';
  }
  return stem;
}

// The '%' is escaped as well, which keeps different names apart: a caller named "A%20" gets
// A%2520, while "A " gets A%20.
std::string stem_of(std::string_view name) {
  std::string stem;
  for (char c : name) {
    char upper = support::ascii_upper(c);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) {
      stem += upper;
    } else {
      char escaped[4];
      // The cast matters where char is signed: byte 0x81 would otherwise widen to FFFFFF81 and be
      // cut to "%FF" by the four-byte buffer.
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      stem += escaped;
    }
  }
  return stem;
}

// The name a record was made for, as new_user_record stores it.
std::string stored_name(const std::string& record) {
  // The record must reach to the end of the name field; the caller checks its length first. A
  // field without a NUL gives all its bytes but the last.
  std::string_view field(record.data() + host::kUserName, host::kUserNameSize - 1);
  return std::string(field.substr(0, field.find('\0')));
}

struct Field {
  std::size_t offset;
  std::size_t size;
};
// The ranges that merged_record takes as wholes; bytes outside them are merged one by one.
constexpr Field kFields[] = {
    {host::kUserName, host::kUserNameSize},   {host::kUserDateFormat, 1},  {host::kUserFallbackDate, 3},
    {host::kUserNewFilesDate, 3},             {host::kUserCurrentArea, 2}, {host::kUserCurrentGroup, 2},
    {host::kUserSecurityLevel, 2},            {host::kUserFlags, 4},
};

// This side's changes (where `mine` differs from `base`) laid over the record on disk. A field
// this side changed is taken whole, so a number is never half one node's and half another's.
UserRecord merged_record(const UserRecord& mine, const UserRecord& base, const std::string& disk) {
  UserRecord merged;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    merged[i] = mine[i] != base[i] ? mine[i] : static_cast<std::uint8_t>(disk[i]);
  }
  // Say a two-byte field is 10,0 in base, 20,0 in mine and 44,1 on disk. The loop above gives
  // 20,1, a number nobody set; this pass sees that the field changed and copies 20,0. Where both
  // sides changed a field, this side's value wins.
  for (const Field& field : kFields) {
    auto from = mine.begin() + static_cast<std::ptrdiff_t>(field.offset);
    auto to = from + static_cast<std::ptrdiff_t>(field.size);
    if (!std::equal(from, to, base.begin() + static_cast<std::ptrdiff_t>(field.offset))) {
      std::copy(from, to, merged.begin() + static_cast<std::ptrdiff_t>(field.offset));
    }
  }
  return merged;
}

bool names_caller(std::string_view stored, std::string_view name) {
  // The name is cut as new_user_record cuts it, so a caller whose name is longer than the field
  // still matches the record.
  return support::ascii_equal_ignoring_case(stored, name.substr(0, host::kUserNameSize - 1));
}

}  // namespace

UserRecord new_user_record(std::string_view name, const std::uint8_t today[3]) {
  // Starting from zeros gives the name its terminator, as at most kUserNameSize - 1 bytes are
  // copied over them.
  UserRecord record{};
  std::size_t length = std::min(name.size(), host::kUserNameSize - 1);
  std::memcpy(record.data() + host::kUserName, name.data(), length);
  record[host::kUserDateFormat] = host::kDayFirstDates;
  std::memcpy(record.data() + host::kUserFallbackDate, today, 3);
  std::memcpy(record.data() + host::kUserNewFilesDate, today, 3);
  host::user_set16(record.data(), host::kUserCurrentArea, 1);
  host::user_set16(record.data(), host::kUserCurrentGroup, 1);
  host::user_set16(record.data(), host::kUserSecurityLevel, 10);
  return record;
}

UserStore::UserStore(fs::path users_dir, int node, StoreLog log)
    : dir_(std::move(users_dir)), node_(node), log_(log ? std::move(log) : [](const std::string&) {}) {}

fs::path UserStore::file_of(std::string_view name, std::string_view extension) const {
  return dir_ / (stem_of(name) + std::string(extension));
}

fs::path UserStore::record_path(std::string_view name) const { return file_of(name, ".usr"); }

fs::path UserStore::tag_path(std::string_view name) const { return file_of(name, ".tag"); }

void UserStore::note(const std::string& text) const { log_(text); }

bool UserStore::load(std::string_view name, UserRecord& record, std::span<const std::string_view> other_names) const {
  std::string error;
  FileLock lock(file_of(name, ".lock"), error);
  if (!lock.held()) note("User record: " + error);
  // Must come before the read, which looks only under the present name, and inside the lock, as it
  // renames files.
  take_over_earlier_file(name, other_names);
  fs::path path = record_path(name);
  WholeFile read = read_whole_file(path, record.size());
  if (read.state == WholeFile::State::kMissing) return false;
  if (read.state == WholeFile::State::kFailed) {
    // save() refuses to write over a file it cannot read or finds too short, so the fresh record
    // could not be stored while this one keeps the name.
    keep_aside(path, read.error);
    return false;
  }
  if (read.bytes.size() < record.size()) {
    keep_aside(path, path.string() + " has " + std::to_string(read.bytes.size()) + " bytes, not " +
                         std::to_string(record.size()));
    return false;
  }
  std::memcpy(record.data(), read.bytes.data(), record.size());
  return true;
}

std::string UserStore::kept_name(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    // Existence alone decides here; whose record an earlier file holds is checked when load()
    // takes it over.
    if (is_there(record_path(name)) || is_there(dir_ / (earlier_stem(name) + ".usr"))) return name;
  }
  return names.front();
}

// Never over an earlier one: a sysop may still want to look at each.
void UserStore::keep_aside(const fs::path& path, const std::string& problem) const {
  for (int n = 1; n <= kMostKeptAside; ++n) {
    fs::path aside = path;
    aside += n == 1 ? std::string(".bad") : "." + std::to_string(n) + ".bad";
    // rename() replaces an existing target without a word, hence the check before it.
    if (is_there(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      note("User record: " + problem + "; it cannot be kept aside (" + std::strerror(errno) + ") and is left as it is");
      return;
    }
    sync_folder(dir_);
    note("User record: " + problem + ": kept as " + aside.filename().string() + ", the caller starts with a fresh record");
    return;
  }
  note("User record: " + problem + "; " + std::to_string(kMostKeptAside) + " are kept aside already, it is left as it is");
}

void UserStore::take_over_earlier_file(std::string_view name, std::span<const std::string_view> other_names) const {
  fs::path path = record_path(name);
  fs::path earlier = dir_ / (earlier_stem(name) + ".usr");
  // Both namings agree for a name of digits only: "123" gives 123.usr either way, and there is
  // nothing to move.
  if (earlier == path || is_there(path) || !is_there(earlier)) return;
  WholeFile read = read_whole_file(earlier, host::kUserRecordSize);
  if (read.state != WholeFile::State::kRead || read.bytes.size() < host::kUserRecordSize) {
    note("User file " + earlier.string() + " is no whole record: left where it is");
    return;
  }
  std::string stored = stored_name(read.bytes);
  // Several names can share one earlier file, so the name inside the record decides whose it is.
  bool ours = names_caller(stored, name) ||
              std::any_of(other_names.begin(), other_names.end(), [&](std::string_view n) { return names_caller(stored, n); });
  if (!ours) {
    note("User file " + earlier.string() + " holds the record of \"" + stored + "\", not of \"" + std::string(name) +
         "\": left where it is");
    return;
  }
  fs::path earlier_tags = fs::path(earlier).replace_extension(".tag");
  fs::path tags = tag_path(name);
  // The tags go before the record: once the record has its present name, the check at the top ends
  // later calls before they get here. Tags already under the present name are not replaced.
  if (is_there(earlier_tags) && !is_there(tags) && ::rename(earlier_tags.c_str(), tags.c_str()) != 0) {
    note("Tagged files " + earlier_tags.string() + " cannot be renamed to " + tags.string() + ": " + std::strerror(errno));
  }
  if (::rename(earlier.c_str(), path.c_str()) != 0) {
    note("User file " + earlier.string() + " cannot be renamed to " + path.string() + ": " + std::strerror(errno));
    return;
  }
  sync_folder(dir_);
  note("User file " + earlier.string() + " renamed to " + path.filename().string());
}

bool UserStore::save(std::string_view name, UserRecord& record, UserRecord& base) const {
  std::string error;
  FileLock lock(file_of(name, ".lock"), error);
  if (!lock.held()) note("User record: " + error);
  fs::path path = record_path(name);
  WholeFile read = read_whole_file(path, record.size());
  // merged_record reads a whole record's bytes from the disk's copy, so a shorter file is treated
  // as a failed read.
  if (read.state == WholeFile::State::kRead && read.bytes.size() < record.size()) {
    read.state = WholeFile::State::kFailed;
    read.error = path.string() + " has only " + std::to_string(read.bytes.size()) + " bytes";
  }
  if (read.state == WholeFile::State::kFailed) {
    // Writing over a record that cannot be read would lose it; the change stays in memory.
    note("User record not written: " + read.error);
    return false;
  }
  // With no file on disk there is nothing to merge, and the record is written as it stands.
  UserRecord merged = read.state == WholeFile::State::kRead ? merged_record(record, base, read.bytes) : record;
  // A record that already holds these bytes is left alone: rewriting it durably costs two syncs.
  bool unchanged = read.state == WholeFile::State::kRead &&
                   std::memcmp(read.bytes.data(), merged.data(), merged.size()) == 0;
  if (unchanged) {
    record = base = merged;
    return true;
  }
  if (!replace_file(path, merged.data(), merged.size(), &error, node_)) {
    note("User record not written: " + error);
    return false;
  }
  if (!error.empty()) note("User record: " + error);
  // The record picks up what other nodes changed, and base moves along with it, so the next save
  // counts only changes made from here on.
  record = base = merged;
  return true;
}

TagList UserStore::tag_list(std::string_view name) const {
  // Sharing the record's lock file keeps a tag change from running while load() may be renaming
  // the tag file.
  return TagList(tag_path(name), file_of(name, ".lock"), node_, log_);
}

std::vector<host::TaggedFile> UserStore::load_tags(std::string_view name) const {
  TagList tags = tag_list(name);
  tags.load();
  return tags.entries();
}

}  // namespace runtime
