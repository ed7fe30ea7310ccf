#include "runtime/dos/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

#include "support/ascii_case.h"

namespace runtime {

namespace {

constexpr std::size_t kFoldersKept = 32;

struct NameAt {
  std::uint64_t key;  ///< the first eight bytes of the upper-case form, the first highest
  std::uint32_t at;
  std::uint32_t length;
};

std::uint64_t key_of(std::string_view upper) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, upper.data(), std::min(upper.size(), sizeof bytes));
  std::uint64_t key = 0;
  for (unsigned char byte : bytes) key = key << 8 | byte;
  return key;
}

// Kept as one text, since a folder of hundreds of names is read whenever it changes or comes
// back into use.
struct FolderNames {
  dev_t device = 0;
  ino_t inode = 0;
  timespec mtime{};
  std::string text;            ///< each name followed by its upper-case form
  std::vector<NameAt> names;  ///< by upper-case form, then in byte order
  std::uint64_t used = 0;

  std::string_view name(NameAt n) const { return {text.data() + n.at, n.length}; }
  std::string_view upper(NameAt n) const { return {text.data() + n.at + n.length, n.length}; }
  void add(std::string_view name) {
    NameAt at{0, static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(name.size())};
    text += name;
    text.append(name.size(), '\0');
    std::transform(name.begin(), name.end(), text.end() - static_cast<std::ptrdiff_t>(name.size()),
                   [](char c) { return support::ascii_upper(c); });
    at.key = key_of(upper(at));
    names.push_back(at);
  }
  void sort() {
    std::sort(names.begin(), names.end(), [this](NameAt a, NameAt b) {
      if (a.key != b.key) return a.key < b.key;
      int order = upper(a).compare(upper(b));
      return order != 0 ? order < 0 : name(a) < name(b);
    });
  }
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
    if (!read(std::string(folder), info, it->second)) {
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
  bool read(const std::string& folder, const struct stat& info, FolderNames& names) {
    names.names.clear();
    names.text.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.add(name);
    }
    if (errno != 0) return false;
    names.sort();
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

// The names equal to part without regard to case, in byte order.
std::span<const NameAt> same_names(const FolderNames& names, std::string_view part) {
  struct Upper {
    std::uint64_t key;
    std::string_view text;
  };
  struct ByUpper {
    const FolderNames& names;
    bool operator()(NameAt a, const Upper& b) const { return a.key != b.key ? a.key < b.key : names.upper(a) < b.text; }
    bool operator()(const Upper& a, NameAt b) const { return a.key != b.key ? a.key < b.key : a.text < names.upper(b); }
  };
  std::string upper = support::ascii_upper(part);
  auto [first, last] = std::equal_range(names.names.begin(), names.names.end(), Upper{key_of(upper), upper}, ByUpper{names});
  return {first, last};
}

bool holds_as_written(const FolderNames& names, std::span<const NameAt> same, std::string_view part) {
  return std::any_of(same.begin(), same.end(), [&](NameAt n) { return names.name(n) == part; });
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
  return holds_as_written(*names, same_names(*names, part), part);
}

std::vector<std::string> folder_entries_named(std::string_view folder, std::string_view part, bool likely_missing) {
  struct stat info {};
  if (!likely_missing && !folder_names_kept(folder) && ::lstat(joined(folder, part).c_str(), &info) == 0) return {std::string(part)};
  if (::stat(std::string(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  const FolderNames* names = cache().names(folder, info);
  if (names == nullptr) return {};
  std::span<const NameAt> same = same_names(*names, part);
  if (holds_as_written(*names, same, part)) return {std::string(part)};
  std::vector<std::string> named;
  for (NameAt n : same) named.emplace_back(names->name(n));
  return named;
}

}  // namespace runtime
