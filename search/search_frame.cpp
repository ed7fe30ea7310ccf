/*
 * Holds the steps the searches share around their own matching. start_search opens the result
 * listing, note_match records each match in it, and end_search writes the end line and closes the
 * files. A search that goes through the areas in order calls open_area_config and then next_area
 * until it returns false. The SearchFrame carries the open files, the area in hand, the area of
 * the last header and the match count between these calls.
 */
#include "search/search_frame.h"

#include <cstdio>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "support/ascii_case.h"
#include "support/file_name.h"

namespace search {

namespace {

constexpr int kInputColumn = 34;
constexpr int kAreaNameRow = 3;

void set_area_dir(SearchFrame& frame) {
  const char* dir = frame.area.file_dir;
  std::size_t length = std::strlen(dir);
  // The folder must end in a backslash because search patterns are appended to it directly. The
  // length test keeps an empty folder from being read before its start.
  const char* separator = length > 0 && dir[length - 1] == '\\' ? "" : "\\";
  std::snprintf(frame.area_dir, sizeof frame.area_dir, "%s%s", dir, separator);
}

}  // namespace

void start_search(SearchFrame& frame, const char* header_screen) {
  // Saved before any match, since note_match overwrites the current area and end_search puts this
  // one back.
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
  return host::user_has_access(area.access) == 1 && support::folder_is_usable(area.file_dir);
}

bool next_area(SearchFrame& frame, AreaTest extra_test) {
  for (;;) {
    if (host::file_read(&frame.area, sizeof frame.area, 1, frame.area_source) != 1) return false;
    host::terminate_strings(frame.area);
    // Counted before the tests, so skipped areas use up a number too and it stays the record's
    // place in the file.
    ++frame.area_number;
    if (!area_admitted(frame.area) || (extra_test && !extra_test(frame.area))) continue;
    host::term_goto(1, kAreaNameRow);
    show_area_name(frame.area);
    set_area_dir(frame);
    return true;
  }
}

void show_area_name(const host::FileAreaRecord& area) {
  host::term_printf("\r%s", area.name);
  host::term_clear_eol();
}

void show_area_until_header(const SearchFrame& frame) {
  if (frame.area_number != frame.header_area) show_area_name(frame.area);
}

// A line shorter than the name fails at its terminator, so nothing past it is read; an empty name
// begins every line.
bool begins_with_name(const char* line, const char* name) {
  for (; *name; ++line, ++name) {
    if (support::ascii_upper(*line) != support::ascii_upper(*name)) return false;
  }
  return true;
}

void take_input(char* buffer, int max_length, int row) {
  host::term_goto(kInputColumn, row);
  host::term_set_color(kInputFieldColor);
  host::input_line(buffer, max_length, host::kInputUpperCase);
  if (std::strlen(buffer) < kShortestInput) host::leave_module();
}

void note_match(SearchFrame& frame, const char* name) {
  // Only the last header's area is remembered: matches in areas 3, 5 and 3 again write three
  // headers.
  if (frame.header_area != frame.area_number) {
    support::write_area_header(frame.result, frame.area.name);
    frame.header_area = frame.area_number;
  }
  host::user_set16(host::user, host::kUserCurrentArea, frame.area_number);
  // Counted before show_match runs, so the callback sees a total that includes this match.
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
