#include "search/search_frame.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"

namespace search {

namespace {

// A damaged record must not send the search reading past its strings.
void terminate_strings(host::FileAreaRecord& area) {
  area.name[sizeof area.name - 1] = '\0';
  area.listing_path[sizeof area.listing_path - 1] = '\0';
  area.file_dir[sizeof area.file_dir - 1] = '\0';
}

std::array<std::uint8_t, 6> access_of(const host::FileAreaRecord& area) {
  std::array<std::uint8_t, 6> access;
  std::memcpy(access.data(), area.access, access.size());
  return access;
}

void set_area_dir(SearchFrame& frame) {
  const char* dir = frame.area.file_dir;
  std::size_t length = std::strlen(dir);
  const char* separator = length > 0 && dir[length - 1] == '\\' ? "" : "\\";
  std::snprintf(frame.area_dir, sizeof frame.area_dir, "%s%s", dir, separator);
}

}  // namespace

void start_search(SearchFrame& frame, const char* header_screen) {
  frame.saved_area = host::user_get16(host::user, host::kUserCurrentArea);
  frame.result = support::open_result_listing(host::node_number);
  if (!frame.result) host::leave_module();
  host::run_menu_function(host::kMenuShowScreen, header_screen);
}

void open_area_config(SearchFrame& frame) {
  char path[sizeof host::system_dir + 16];
  std::snprintf(path, sizeof path, "%sFILECFG.PRO", host::system_dir);
  frame.area_source = host::file_open(path, "rb");
  if (!frame.area_source) host::leave_module();
}

bool area_admitted(const host::FileAreaRecord& area) {
  return host::user_has_access(access_of(area)) == 1 && std::strlen(area.file_dir) > 2;
}

bool next_area(SearchFrame& frame, AreaTest extra_test) {
  for (;;) {
    if (host::file_read(&frame.area, sizeof frame.area, 1, frame.area_source) != 1) return false;
    terminate_strings(frame.area);
    ++frame.area_number;
    if (!area_admitted(frame.area) || (extra_test && !extra_test(frame.area))) continue;
    host::term_goto(1, 3);
    show_area_name(frame.area);
    set_area_dir(frame);
    return true;
  }
}

void show_area_name(const host::FileAreaRecord& area) {
  host::term_printf("%c%s", 13, area.name);
  host::term_clear_eol();
}

bool begins_with_name(const char* line, const char* name) {
  for (; *name; ++line, ++name) {
    if (name_upper(*line) != name_upper(*name)) return false;
  }
  return true;
}

void note_match(SearchFrame& frame, const char* name) {
  if (frame.header_area != frame.area_number) {
    support::write_area_header(frame.result, frame.area.name);
    frame.header_area = frame.area_number;
  }
  host::user_set16(host::user, host::kUserCurrentArea, frame.area_number);
  ++frame.matches;
  if (frame.show_match) frame.show_match(frame, name);
}

void end_search(SearchFrame& frame, const char* end_line) {
  support::write_end_line(frame.result, end_line);
  if (frame.area_source) host::file_close(frame.area_source);
  host::file_close(frame.result);
  host::user_set16(host::user, host::kUserCurrentArea, frame.saved_area);
}

}  // namespace search
