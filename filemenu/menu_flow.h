// The file menu's steps between browser runs: start, dispatch, browser start, quit,
// restart after a download and area change.
#pragma once

#include "filemenu/browser.h"
#include "filemenu/menu_run.h"

namespace filemenu {

/// The status text for the node, the log line, and the argument applied to the current area.
void announce(MenuRun& run);
/// Runs the producer the argument names the first time, "__QMAR_L" every later time.
void dispatch(MenuRun& run);
/// Loads QUILMAR.INI, probes the multitasker, reads the area for the header and opens the listing.
/// Returns false when QUILMAR.INI is missing (the caller was told and pressed Enter).
bool browser_start(MenuRun& run);
/// Puts the entry area back, clears the screen and leaves the module.
[[noreturn]] void quit(MenuRun& run);
/// After a download: area 1 until the listing says otherwise; browser start follows.
void prepare_restart(MenuRun& run);

/// Lets the caller choose, starting from `area`, and produces the chosen area's listing.
void area_change(MenuRun& run, std::uint16_t area, Chooser chooser);

/// Runs the search that the argument letter `letter` names, remembering the area on screen
/// for the quit of its result.
void search_from_browser(MenuRun& run, char letter);
/// Quitting a search started from the browser: the area that was on screen, listed anew.
/// False when no such search is on screen.
bool back_from_search(MenuRun& run);

/// The whole module run.
int run_file_menu(int argc, char** argv, DownloadAction download);

}  // namespace filemenu
