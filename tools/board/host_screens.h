// The host screens a new board gets: the search modules draw their input fields over them.
#pragma once

#include <string>

#include "host/language.h"

namespace tools {

/// The screen of a search module by its host name ("_QMAR_N1", "_QMAR_S1", "_QMAR_F1"), as
/// ANSI text in code page 437, in a board's language.
std::string host_screen(const std::string& name, host::Language language);

/// The names of the screens a board needs.
inline constexpr const char* kHostScreens[] = {"_QMAR_N1", "_QMAR_S1", "_QMAR_F1"};

}  // namespace tools
