// The browser over the open result listing: frame, pages and keys until the caller leaves it.
#pragma once

#include <cstdint>

#include "filemenu/menu_run.h"

namespace filemenu {

enum class Chooser { kGroupThenArea, kAreaOnly };

enum class BrowserExit : std::uint8_t { kQuit, kDownload, kAreaChange, kSearch };

/// How the caller left the browser; for an area change, the area to start from and the chooser;
/// for a search, the letter of the menu argument that runs it.
struct BrowserEnd {
  BrowserExit exit;
  std::uint16_t area;
  Chooser chooser;
  char search = 0;
};

/// Draws the frame and the first page and answers keys. Ends the module itself on an empty
/// page, carrier loss or 300 seconds without a key; a listing that did not open is a quit.
BrowserEnd run_browser(MenuRun& run);

}  // namespace filemenu
