// The host's variables and data services.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/data.h"
#include "host/files.h"
#include "runtime/board/access.h"
#include "runtime/board/ini_file.h"
#include "runtime/session/session.h"

namespace host {

std::uint8_t user[kUserRecordSize];
std::uint8_t call_date[3];
std::uint16_t node_number;
char system_dir[128];
std::uint8_t host_config[kAddonDirOffset + 128];
void* remote_line;

namespace {

bool same_name(const char* a, const char* b) {
  return runtime::upper_ascii(a) == runtime::upper_ascii(b);
}

bool same_file(const TaggedFile& a, const TaggedFile& b) {
  return tagged_area(a) == tagged_area(b) && same_name(a.name, b.name);
}

}  // namespace

int file_area_read(int area, FileAreaRecord& record) {
  auto found = runtime::Session::current().area_record(area);
  if (!found) return -1;
  record = *found;
  return 0;
}

int user_has_access(std::array<std::uint8_t, 6> access) {
  runtime::Session& session = runtime::Session::current();
  return runtime::may_use_area(access.data(), session.security_level(), session.user_flags()) ? 1 : 0;
}

void run_menu_function(int code, const char* data) {
  runtime::Session& session = runtime::Session::current();
  switch (code) {
    case kMenuShowScreen:
      session.show_screen(data);
      break;
    case kMenuRunModule:
      session.run_module(data, {});
      break;
    case kMenuDownload: {
      runtime::Session::TransferHold hold(session);
      session.download_tagged();
      break;
    }
    default:
      session.log("Menu function " + std::to_string(code) + " is not supported");
  }
}

void log_write(int, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  runtime::Session::current().log(text);
}

int ini_read_value(const char* path, const char* key, char* value, int max_length) {
  auto native = runtime::Session::current().native_path(path);
  if (!native || max_length < 0) return 0;
  auto ini = runtime::IniFile::load(*native);
  if (!ini) return 0;
  auto found = ini->find_any(key);
  if (!found) return 0;
  std::size_t n = std::min(found->size(), static_cast<std::size_t>(max_length));
  std::memcpy(value, found->data(), n);
  value[n] = '\0';
  return 1;
}

int tag_list_get(TaggedFile* files, int max) {
  auto& tags = runtime::Session::current().tags();
  int n = std::min(max, static_cast<int>(tags.size()));
  std::copy(tags.begin(), tags.begin() + std::max(n, 0), files);
  return std::max(n, 0);
}

int tag_list_add(const TaggedFile& file) {
  runtime::Session& session = runtime::Session::current();
  if (tag_list_contains(file)) return 1;
  if (static_cast<int>(session.tags().size()) >= kMaxTaggedFiles) return 0;
  TaggedFile copy = file;
  copy.name[sizeof copy.name - 1] = '\0';
  session.tags().push_back(copy);
  session.save_tags();
  return 1;
}

void tag_list_clear() {
  runtime::Session& session = runtime::Session::current();
  session.tags().clear();
  session.save_tags();
}

int tag_list_contains(const TaggedFile& file) {
  TaggedFile wanted = file;
  wanted.name[sizeof wanted.name - 1] = '\0';
  for (const TaggedFile& tag : runtime::Session::current().tags()) {
    if (same_file(tag, wanted)) return 1;
  }
  return 0;
}

void host_final_call() {}

void host_flag_call(std::uint8_t flag) {
  runtime::Session::current().log("A module reported a failed write (flag " + std::to_string(flag) + ")");
}

}  // namespace host
