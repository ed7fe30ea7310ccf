#include "runtime/dos/folder_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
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

class FolderCache {
 public:
  // The names of a folder that exists; null when it cannot be read.
  const FolderNames* names(const fs::path& folder, const struct stat& info) {
    auto it = folders_.find(folder.string());
    if (it != folders_.end() && same_state(it->second, info)) {
      it->second.used = ++clock_;
      return &it->second;
    }
    if (it == folders_.end() && folders_.size() >= kFoldersKept) drop_least_used();
    FolderNames& names = folders_[folder.string()];
    if (!read(folder, info, names)) {
      folders_.erase(folder.string());
      return nullptr;
    }
    names.used = ++clock_;
    return &names;
  }
  bool holds(const fs::path& folder) const { return folders_.contains(folder.string()); }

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

  std::unordered_map<std::string, FolderNames> folders_;
  std::uint64_t clock_ = 0;
};

FolderCache& cache() {
  static FolderCache folders;
  return folders;
}

std::vector<std::string> named_in(const FolderNames& names, std::string_view part) {
  auto it = names.by_upper.find(support::ascii_upper(part));
  if (it == names.by_upper.end()) return {};
  if (std::find(it->second.begin(), it->second.end(), part) != it->second.end()) return {std::string(part)};
  return it->second;
}

}  // namespace

bool folder_names_kept(const fs::path& folder) { return cache().holds(folder); }

std::vector<std::string> folder_entries_named(const fs::path& folder, std::string_view part) {
  struct stat info {};
  // A folder not read yet is read only when the name is not there as written.
  if (!folder_names_kept(folder) && ::lstat((folder / part).c_str(), &info) == 0) return {std::string(part)};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  const FolderNames* names = cache().names(folder, info);
  return names ? named_in(*names, part) : std::vector<std::string>{};
}

}  // namespace runtime
