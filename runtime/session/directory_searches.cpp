#include "runtime/session/directory_searches.h"

#include <cstring>

#include "runtime/session/bounded_text.h"

namespace runtime {

namespace {

constexpr std::uint8_t kSearchMagic[4] = {'Q', 'F', 'N', 'D'};

}  // namespace

std::optional<std::uint32_t> DirectorySearches::begin(const char* pattern, int attributes, const DriveMap& drives,
                                                      host::FindData* found) {
  std::memset(found->reserved, 0, sizeof found->reserved);
  std::vector<DirEntry> entries = dir_search(pattern, attributes, drives);
  if (entries.empty()) return std::nullopt;
  std::uint32_t id = next_id_++;
  searches_[id] = Search{std::move(entries), 0};
  std::memcpy(found->reserved, kSearchMagic, 4);
  std::memcpy(found->reserved + 4, &id, sizeof id);
  fill(found, id);  // a search just begun has an entry
  return id;
}

bool DirectorySearches::next(host::FindData* found) {
  if (std::memcmp(found->reserved, kSearchMagic, 4) != 0) return false;
  std::uint32_t id;
  std::memcpy(&id, found->reserved + 4, sizeof id);
  return fill(found, id);
}

bool DirectorySearches::fill(host::FindData* found, std::uint32_t id) {
  auto search = searches_.find(id);
  if (search == searches_.end()) return false;
  if (search->second.next >= search->second.entries.size()) {
    searches_.erase(search);
    return false;
  }
  const DirEntry& entry = search->second.entries[search->second.next++];
  found->attrib = entry.attrib;
  found->time = entry.time;
  found->date = entry.date;
  found->size = entry.size;
  copy_bounded(found->name, sizeof found->name, entry.name);
  // A search handed out whole is dropped now, not when the module ends: a classifier's
  // look-ups would otherwise pile up one record per found file.
  if (search->second.next >= search->second.entries.size()) searches_.erase(search);
  return true;
}

}  // namespace runtime
