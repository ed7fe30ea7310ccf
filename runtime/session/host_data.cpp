// The host's variables and data services.
#include <algorithm>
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
Language language = Language::kGerman;

int file_area_read(int area, FileAreaRecord& record) {
  auto found = runtime::Session::current().area_record(area);
  if (!found) return -1;
  record = *found;
  return 0;
}

int user_has_access(const std::uint8_t (&access)[6]) {
  runtime::Session& session = runtime::Session::current();
  return runtime::may_use_area(access, session.security_level(), session.user_flags()) ? 1 : 0;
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
  if (!ini) {
    runtime::Session::current().report_not_a_file(*native);
    return 0;
  }
  auto found = ini->find_any(key);
  if (!found) return 0;
  std::size_t n = std::min(found->size(), static_cast<std::size_t>(max_length));
  std::memcpy(value, found->data(), n);
  value[n] = '\0';
  return 1;
}

int tag_list_get(TaggedFile* files, int max) {
  const auto& tags = runtime::Session::current().tags().entries();
  int n = std::clamp(max, 0, static_cast<int>(tags.size()));
  std::copy(tags.begin(), tags.begin() + n, files);
  return n;
}

int tag_list_add(const TaggedFile& file) { return runtime::Session::current().tags().add(file) ? 1 : 0; }

void tag_list_remove(const TaggedFile& file) { runtime::Session::current().tags().remove(file); }

void tag_list_clear() { runtime::Session::current().tags().clear(); }

int tag_list_contains(const TaggedFile& file) { return runtime::Session::current().tags().contains(file) ? 1 : 0; }

void host_final_call() {}

void host_flag_call(std::uint8_t flag) {
  runtime::Session::current().log("A module reported a failed write (flag " + std::to_string(flag) + ")");
}

}  // namespace host
