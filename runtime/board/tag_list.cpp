/*
 * Keeps a caller's tags by queuing changes and replaying the queue on the list just read from
 * disk. Adding, removing and clearing go through change(), which ends in flush(): it takes the
 * lock, reads the file, replays pending_ on the result and replaces the file. Apart from adds that
 * a full list refuses, changes stay queued until a write succeeds, so a failed one is tried again
 * with the next change or call of flush().
 */
#include "runtime/board/tag_list.h"

#include <algorithm>
#include <cstring>

#include "runtime/board/durable_file.h"
#include "runtime/board/file_lock.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

constexpr std::size_t kListBytes = host::kMaxTaggedFiles * sizeof(host::TaggedFile);

host::TaggedFile terminated(host::TaggedFile file) {
  // A name that fills its field would be read past its end as a C string; the forced NUL cuts it
  // there.
  file.name[sizeof file.name - 1] = '\0';
  return file;
}

std::vector<host::TaggedFile> parse(const std::string& bytes) {
  // The division drops a partial record at the end: two and a half records give a list of two.
  std::vector<host::TaggedFile> list(bytes.size() / sizeof(host::TaggedFile));
  if (!list.empty()) std::memcpy(list.data(), bytes.data(), list.size() * sizeof(host::TaggedFile));
  std::transform(list.begin(), list.end(), list.begin(), terminated);
  return list;
}

}  // namespace

bool same_tag(const host::TaggedFile& a, const host::TaggedFile& b) {
  return host::tagged_area(a) == host::tagged_area(b) &&
         support::ascii_equal_ignoring_case(terminated(a).name, terminated(b).name);
}

TagList::TagList(std::filesystem::path file, std::filesystem::path lock, int node, StoreLog log)
    : file_(std::move(file)), lock_(std::move(lock)), node_(node), log_(std::move(log)) {}

void TagList::load() {
  WholeFile read = read_whole_file(file_, kListBytes);
  if (read.state == WholeFile::State::kFailed) log_("Tagged files: " + read.error);
  entries_ = parse(read.bytes);
  // Changes that no write has kept are given up here; call flush() first to try them again.
  pending_.clear();
}

bool TagList::contains(const host::TaggedFile& file) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const host::TaggedFile& t) { return same_tag(t, file); });
}

bool TagList::add(const host::TaggedFile& file) {
  change({{Change::Kind::kAdd, terminated(file)}});
  // Asked after the replay: a duplicate gives true and a refused add false. A tag whose write
  // failed also gives true, since entries_ holds it and the change stays pending.
  return contains(file);
}

void TagList::remove(const host::TaggedFile& file) { change({{Change::Kind::kRemove, terminated(file)}}); }

void TagList::remove_each(const std::vector<host::TaggedFile>& files) {
  std::vector<Change> changes;
  for (const host::TaggedFile& file : files) changes.push_back({Change::Kind::kRemove, terminated(file)});
  if (!changes.empty()) change(std::move(changes));
}

void TagList::clear() { change({{Change::Kind::kClear, {}}}); }

void TagList::change(std::vector<Change> changes) {
  pending_.insert(pending_.end(), changes.begin(), changes.end());
  flush();
}

void TagList::replay(std::vector<host::TaggedFile>& list) {
  std::vector<Change> kept;
  for (const Change& c : pending_) {
    auto same = [&](const host::TaggedFile& t) { return same_tag(t, c.file); };
    switch (c.kind) {
      case Change::Kind::kAdd:
        if (std::any_of(list.begin(), list.end(), same)) break;
        if (list.size() >= static_cast<std::size_t>(host::kMaxTaggedFiles)) continue;  // refused: dropped
        list.push_back(c.file);
        break;
      case Change::Kind::kRemove:
        std::erase_if(list, same);
        break;
      case Change::Kind::kClear:
        list.clear();
        break;
    }
    // A change that altered nothing is kept too, because the list on disk may be different at the
    // next try.
    kept.push_back(c);
  }
  pending_ = std::move(kept);
}

bool TagList::flush() {
  if (pending_.empty()) return true;
  std::string error;
  FileLock lock(lock_, error);
  if (!lock.held()) log_("Tagged files: " + error);
  WholeFile read = read_whole_file(file_, kListBytes);
  if (read.state == WholeFile::State::kFailed) {
    // What the file holds is unknown and writing over it could lose tags: the changes stay
    // here. Replaying them again on the list that has them changes nothing.
    replay(entries_);
    log_("Tagged files not written: " + read.error);
    return false;
  }
  std::vector<host::TaggedFile> list = parse(read.bytes);
  replay(list);
  // Set before the write, so that callers see their change even when the write fails.
  entries_ = list;
  if (!replace_file(file_, list.data(), list.size() * sizeof(host::TaggedFile), &error, node_)) {
    log_("Tagged files not written: " + error);
    return false;
  }
  if (!error.empty()) log_("Tagged files: " + error);
  pending_.clear();
  return true;
}

}  // namespace runtime
