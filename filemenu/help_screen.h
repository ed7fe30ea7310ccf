// A screen of every key of the browser, over the whole screen until a key is pressed.
#pragma once

#include "filemenu/menu_run.h"

namespace filemenu {

/// The title row and rules of the browser's own screens, with `prompt` on the last row.
void draw_text_screen(const MenuRun& run, const char* title, const char* prompt);

/// Draws the help and waits for a key; the caller draws the browser again.
void show_help(MenuRun& run);

}  // namespace filemenu
