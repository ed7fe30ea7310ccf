#include "runtime/board/user_store.h"


#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace runtime {

namespace {

std::vector<char> read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

UserRecord new_user_record(std::string_view name, const std::uint8_t today[3]) {
  UserRecord record{};
  std::size_t length = std::min(name.size(), host::kUserNameSize - 1);
  std::memcpy(record.data() + host::kUserName, name.data(), length);
  record[host::kUserDateFormat] = 2;
  std::memcpy(record.data() + host::kUserFallbackDate, today, 3);
  std::memcpy(record.data() + host::kUserNewFilesDate, today, 3);
  host::user_set16(record.data(), host::kUserCurrentArea, 1);
  host::user_set16(record.data(), host::kUserCurrentGroup, 1);
  host::user_set16(record.data(), host::kUserSecurityLevel, 10);
  return record;
}

bool replace_file(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
  // No fsync: the rename alone keeps a reader from seeing half a file, and the untag step
  // rewrites the list once per remaining tag.
  ok = (std::fclose(out) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (!ok || ec) std::filesystem::remove(temporary, ec);
  return ok && !ec;
}

std::filesystem::path UserStore::record_path(std::string_view name) const {
  std::string file;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    file += std::isalnum(u) && u < 0x80 ? static_cast<char>(std::tolower(u)) : '_';
  }
  return dir_ / (file + ".usr");
}

std::string UserStore::kept_name(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(record_path(name), ec)) return name;
  }
  return names.front();
}

bool UserStore::load(std::string_view name, UserRecord& record) const {
  std::vector<char> bytes = read_all(record_path(name));
  if (bytes.size() < record.size()) return false;
  std::memcpy(record.data(), bytes.data(), record.size());
  return true;
}

bool UserStore::save(std::string_view name, const UserRecord& record) const {
  return replace_file(record_path(name), record.data(), record.size());
}

std::vector<host::TaggedFile> UserStore::load_tags(std::string_view name) const {
  std::filesystem::path path = record_path(name).replace_extension(".tag");
  std::vector<char> bytes = read_all(path);
  std::vector<host::TaggedFile> tags(
      std::min<std::size_t>(bytes.size() / sizeof(host::TaggedFile), host::kMaxTaggedFiles));
  if (!tags.empty()) std::memcpy(tags.data(), bytes.data(), tags.size() * sizeof(host::TaggedFile));
  for (host::TaggedFile& tag : tags) tag.name[sizeof tag.name - 1] = '\0';
  return tags;
}

bool UserStore::save_tags(std::string_view name, const std::vector<host::TaggedFile>& tags) const {
  std::filesystem::path path = record_path(name).replace_extension(".tag");
  return replace_file(path, tags.data(), tags.size() * sizeof(host::TaggedFile));
}

}  // namespace runtime
