// Text on one screen row that never runs past the row's end: a terminal wraps what passes
// column 80, and one that wraps as soon as column 80 is written moves the cursor down at once.
#pragma once

#include <cstddef>

#include "support/menu_screen.h"

namespace filemenu {

inline constexpr int kLastColumn = support::kScreenColumns;
/// The last column of a field that a line end or a terminal's early wrap may follow.
inline constexpr int kLastFieldColumn = 79;

/// Turns every byte below 30 into a blank, as the browser shows them.
void blank_control_bytes(char* text);

/// Sends as much of the first `length` bytes of `text` as fits from `column` through
/// `last_column`, and moves `column` past what was sent.
void send_clipped(int& column, const char* text, std::size_t length, int last_column = kLastColumn);

/// An entry's name in its twelve columns: cut or filled with blanks, control bytes as blanks.
void send_name_slot(const char* name);

}  // namespace filemenu
