// The host's variables and data services.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/data.h"
#include "host/files.h"
#include "runtime/board/ini_file.h"
#include "runtime/session/session.h"
#include "runtime/session/show_screen.h"

namespace host {

// The live copy of the caller's record: CallerState::load fills it, save() writes it back, and the
// level and flags are read from it at each check, so a change here counts at once.
std::uint8_t user[kUserRecordSize];
// Must be set before CallerState::load, which dates a new caller's record with it.
std::uint8_t call_date[3];
std::uint16_t node_number;
char system_dir[128];
std::uint8_t host_config[kAddonDirOffset + 128];
void* remote_line;
// Also picks the table download_texts() returns; German until something sets it.
Language language = Language::kGerman;

// Returns 0 when the area exists; otherwise -1, with `record` left as it was.
int file_area_read(int area, FileAreaRecord& record) {
  auto found = runtime::Session::current().files().area_record(area);
  if (!found) return -1;
  record = *found;
  return 0;
}

int user_has_access(const std::uint8_t (&access)[6]) {
  return runtime::Session::current().caller().may_use(access) ? 1 : 0;
}

// `data` matters only to the screen and module codes. An unknown code is logged and otherwise
// ignored, so the calling module carries on.
void run_menu_function(int code, const char* data) {
  runtime::Session& session = runtime::Session::current();
  switch (code) {
    case kMenuShowScreen:
      runtime::show_screen(data, session.files(), session.output());
      break;
    case kMenuRunModule:
      session.run_module(data, {});
      break;
    case kMenuDownload: {
      // The braces of this case keep the hold alive until run() has returned or thrown.
      runtime::SessionLimits::TransferHold hold(session.limits());
      session.download().run();
      break;
    }
    default:
      session.files().log("Menu function " + std::to_string(code) + " is not supported");
  }
}

// The first argument is ignored, and text beyond 1023 characters is cut.
void log_write(int, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  runtime::Session::current().files().log(text);
}

// `value` needs room for max_length + 1 bytes: with max_length 3 the value "night" becomes "nig"
// and a NUL. On a return of 0 `value` is untouched, so a default put there beforehand survives.
// The file is loaded anew at each call.
int ini_read_value(const char* path, const char* key, char* value, int max_length) {
  auto native = runtime::Session::current().files().native_path(path);
  if (!native || max_length < 0) return 0;
  auto ini = runtime::IniFile::load(*native);
  if (!ini) {
    runtime::Session::current().files().report_not_a_file(*native);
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
  const auto& tags = runtime::Session::current().caller().tags().entries();
  // A negative `max` gives 0, and a `max` of 10 with 3 tags gives 3, so `files` needs room for
  // `max` entries at most.
  int n = std::clamp(max, 0, static_cast<int>(tags.size()));
  std::copy(tags.begin(), tags.begin() + n, files);
  return n;
}

int tag_list_add(const TaggedFile& file) { return runtime::Session::current().caller().tags().add(file) ? 1 : 0; }

void tag_list_remove(const TaggedFile& file) { runtime::Session::current().caller().tags().remove(file); }

void tag_list_clear() { runtime::Session::current().caller().tags().clear(); }

int tag_list_contains(const TaggedFile& file) { return runtime::Session::current().caller().tags().contains(file) ? 1 : 0; }

void host_final_call() {}

// The report only reaches the log; the session goes on.
void host_flag_call(std::uint8_t flag) {
  runtime::Session::current().files().log("A module reported a failed write (flag " + std::to_string(flag) + ")");
}

}  // namespace host
