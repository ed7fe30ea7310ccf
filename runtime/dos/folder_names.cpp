#include "runtime/dos/folder_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_map>

#include "support/ascii_case.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFoldersKept = 32;

struct FolderNames {
  dev_t device = 0;
  ino_t inode = 0;
  timespec mtime{};
  std::unordered_map<std::string, std::vector<std::string>> by_upper;  ///< names in byte order
  std::uint64_t used = 0;
};

bool same_state(const FolderNames& names, const struct stat& info) {
  return names.device == info.st_dev && names.inode == info.st_ino && names.mtime.tv_sec == info.st_mtim.tv_sec &&
         names.mtime.tv_nsec == info.st_mtim.tv_nsec;
}

// Folders are looked up by the path a look-up is building, without a string made for it.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

class FolderCache {
 public:
  // The names of a folder that exists; null when it cannot be read.
  const FolderNames* names(std::string_view folder, const struct stat& info) {
    auto it = folders_.find(folder);
    if (it != folders_.end() && same_state(it->second, info)) {
      it->second.used = ++clock_;
      return &it->second;
    }
    if (it == folders_.end()) {
      if (folders_.size() >= kFoldersKept) drop_least_used();
      it = folders_.emplace(std::string(folder), FolderNames{}).first;
    }
    if (!read(fs::path(folder), info, it->second)) {
      folders_.erase(it);
      return nullptr;
    }
    it->second.used = ++clock_;
    return &it->second;
  }
  // The names as last read, unchecked; null when the folder's are not kept.
  const FolderNames* kept(std::string_view folder) const {
    auto it = folders_.find(folder);
    return it == folders_.end() ? nullptr : &it->second;
  }

 private:
  bool read(const fs::path& folder, const struct stat& info, FolderNames& names) {
    names.by_upper.clear();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::string name = it->path().filename().string();
      names.by_upper[support::ascii_upper(name)].push_back(std::move(name));
    }
    if (error) return false;
    for (auto& [upper, list] : names.by_upper) std::sort(list.begin(), list.end());
    names.device = info.st_dev;
    names.inode = info.st_ino;
    // A folder changed within the last second may change again without a new time: its names
    // are used once and read again next time.
    bool settled = info.st_mtim.tv_sec + 1 < std::time(nullptr);
    names.mtime = settled ? info.st_mtim : timespec{-1, -1};
    return true;
  }
  void drop_least_used() {
    auto oldest = std::min_element(folders_.begin(), folders_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    folders_.erase(oldest);
  }

  std::unordered_map<std::string, FolderNames, PathHash, std::equal_to<>> folders_;
  std::uint64_t clock_ = 0;
};

FolderCache& cache() {
  static FolderCache folders;
  return folders;
}

// The names equal to part without regard to case, in byte order; null when there is none.
const std::vector<std::string>* same_names(const FolderNames& names, std::string_view part) {
  auto it = names.by_upper.find(support::ascii_upper(part));
  return it == names.by_upper.end() ? nullptr : &it->second;
}

bool holds_as_written(const std::vector<std::string>& same, std::string_view part) {
  return std::find(same.begin(), same.end(), part) != same.end();
}

std::string joined(std::string_view folder, std::string_view part) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  return path += part;
}

}  // namespace

bool folder_names_kept(std::string_view folder) { return cache().kept(folder) != nullptr; }

bool folder_may_hold_as_written(std::string_view folder, std::string_view part) {
  const FolderNames* names = cache().kept(folder);
  if (names == nullptr) return true;
  const std::vector<std::string>* same = same_names(*names, part);
  return same != nullptr && holds_as_written(*same, part);
}

std::vector<std::string> folder_entries_named(std::string_view folder, std::string_view part, bool likely_missing) {
  struct stat info {};
  if (!likely_missing && !folder_names_kept(folder) && ::lstat(joined(folder, part).c_str(), &info) == 0) return {std::string(part)};
  if (::stat(std::string(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  const FolderNames* names = cache().names(folder, info);
  const std::vector<std::string>* same = names ? same_names(*names, part) : nullptr;
  if (same == nullptr) return {};
  return holds_as_written(*same, part) ? std::vector<std::string>{std::string(part)} : *same;
}

}  // namespace runtime
