/*
 * Runs the module as a loop around the browser: a producer menu function is run, browser_start
 * loads the settings and opens the listing, and the way the browser ended decides the next step.
 * The user's current area links these steps, so it is set before each producer is run. MenuRun
 * carries the rest, such as the area to restore on quitting and the area to return to after a
 * search. The loop ends when the configuration is missing or the module is left.
 */
#include "filemenu/menu_flow.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filemenu/browser.h"
#include "filemenu/download.h"
#include "filemenu/file_menu.h"
#include "host/data.h"
#include "support/menu_config.h"
#include "support/multitasker.h"

namespace filemenu {

namespace {

std::uint16_t current_area() { return host::user_get16(host::user, host::kUserCurrentArea); }
void set_current_area(std::uint16_t area) { host::user_set16(host::user, host::kUserCurrentArea, area); }

const char* producer_for(char first) {
  switch (first) {
    case 'f': case 'F': return "__QMAR_F";
    case 's': case 'S': return "__QMAR_S";
    case 'n': case 'N': return "__QMAR_N";
    // Digits, other letters and the terminator of an empty argument end here.
    default: return "__QMAR_L";
  }
}

void close_listing(MenuRun& run) {
  // Clearing the pointer makes a second call harmless.
  if (!run.listing) return;
  host::file_close(run.listing);
  run.listing = nullptr;
}

}  // namespace

void announce(MenuRun& run) {
  char path[160];
  std::snprintf(path, sizeof path, "%sUSERDOES.%d", host::system_dir, host::node_number);
  if (host::HostFile* status = host::file_open(path, "wt")) {
    host::file_printf(status, "%s\n", kMenuTitle);
    host::file_close(status);
  }
  host::log_write(0, "%s", kMenuTitle);
  host::term_printf("\x1b[0m");
  // Saved before a numeric argument replaces the area, so quit can put the caller's own area back.
  run.entry_area = current_area();
  if (std::isdigit(static_cast<unsigned char>(run.argument[0]))) {
    set_current_area(static_cast<std::uint16_t>(std::atoi(run.argument)));
  }
}

void dispatch(MenuRun& run) {
  const char* producer = run.first_dispatch_done ? "__QMAR_L" : producer_for(run.argument[0]);
  run.first_dispatch_done = true;
  host::run_menu_function(host::kMenuRunModule, producer);
}

bool browser_start(MenuRun& run) {
  char path[160];
  host::HostFile* ini = support::open_file_menu_config(path);
  if (!ini) {
    // The path is filled in by open_file_menu_config above, and names the file in the message.
    host::term_printf("\x1b[31mConfiguration file %s not found! Press Enter!", path);
    host::key_wait_for("\n\r");
    return false;
  }
  support::read_file_menu_config(ini, run.config);
  host::file_close(ini);
  std::snprintf(run.listing_path, sizeof run.listing_path, "c:\\quilmar.%d", host::node_number);
  support::detect_multitasker(run.keys);
  host::FileAreaRecord area;
  if (host::file_area_read(current_area(), area) == -1) host::leave_module();
  run.header_area = current_area();
  // Copies the whole 80 bytes, terminator or not; readers must bound the name by the array size.
  std::memcpy(run.header_area_name, area.name, sizeof run.header_area_name);
  // Closes the handle left from an earlier round before the pointer is overwritten.
  close_listing(run);
  run.listing = host::file_open(run.listing_path, "rt");
  return true;
}

void quit(MenuRun& run) {
  // An entry area of 0 is replaced by 1.
  set_current_area(run.entry_area == 0 ? 1 : run.entry_area);
  host::term_printf("\x1b[0m\x1b[2J");
  if (run.listing) host::file_rewind(run.listing);
  close_listing(run);
  host::host_final_call();
  host::leave_module();
}

void prepare_restart(MenuRun&) { set_current_area(1); }

void search_from_browser(MenuRun& run, char letter) {
  // A search started from area 5, followed by another from its results, still returns to 5.
  if (!run.in_browser_search) run.area_before_search = run.header_area;  // a search within one goes back as far
  run.in_browser_search = true;
  // The browser's classifier leaves the area of the last line it read in the record, 0 after an
  // information line; the search keeps and puts back what it finds there.
  set_current_area(run.header_area);
  // Runs the producer directly, because after the first dispatch that function picks "__QMAR_L"
  // whatever the letter.
  host::run_menu_function(host::kMenuRunModule, producer_for(letter));
}

bool back_from_search(MenuRun& run) {
  if (!run.in_browser_search) return false;
  // Cleared before the listing is made anew, so the next quit leaves the module instead of coming
  // back here.
  run.in_browser_search = false;
  set_current_area(run.area_before_search);
  dispatch(run);
  return true;
}

void area_change(MenuRun& run, std::uint16_t area, Chooser chooser) {
  run.in_browser_search = false;  // an area of its own is on screen now
  set_current_area(area);
  // The group choice runs first and the area choice follows in both cases; dispatch then lists
  // whatever area is current.
  if (chooser == Chooser::kGroupThenArea) host::run_menu_function(host::kMenuRunModule, "KALDORIN");
  host::run_menu_function(host::kMenuRunModule, "KALDOMEX");
  dispatch(run);
}

int run_file_menu(int argc, char** argv, DownloadAction download) {
  // Zero-initialised, so the listing starts as null and both flags as false, which close_listing,
  // dispatch and search_from_browser count on.
  MenuRun run{};
  run.download = download;
  run.argument = argc > 1 ? argv[1] : "";
  run.config = support::default_file_menu_config();
  announce(run);
  dispatch(run);
  for (;;) {
    if (!browser_start(run)) return 0;
    BrowserEnd end = run_browser(run);
    switch (end.exit) {
      case BrowserExit::kQuit:
        // quit does not return, so the loop goes on only after a return from a search.
        if (!back_from_search(run)) quit(run);
        break;
      case BrowserExit::kDownload:
        download_tagged_files(run);
        // No dispatch follows here: browser_start opens the listing path again as it stands.
        prepare_restart(run);
        break;
      case BrowserExit::kAreaChange: area_change(run, end.area, end.chooser); break;
      case BrowserExit::kSearch: search_from_browser(run, end.search); break;
    }
  }
}

int main_a(int argc, char** argv) { return run_file_menu(argc, argv, DownloadAction::kRunHxDl); }
int main_b(int argc, char** argv) { return run_file_menu(argc, argv, DownloadAction::kMenuFunction32); }

}  // namespace filemenu
