// What a session starts from: the board, the modules, the line and keyboard, and the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/board/board.h"
#include "runtime/io/clock.h"
#include "runtime/io/keyboard.h"
#include "runtime/io/line.h"
#include "runtime/session/module_table.h"

namespace runtime {

struct SessionSetup {
  const Board* board = nullptr;
  const ModuleTable* modules = nullptr;
  Clock* clock = nullptr;
  Line* line = nullptr;           ///< output always goes here; input too when remote
  bool remote = true;             ///< false at the sysop's console (remote_line null)
  Keyboard* keyboard = nullptr;   ///< the local keyboard, if any
  std::string user_name = "Sysop";
  int node = 1;
  bool utf8 = false;              ///< the caller's terminal speaks UTF-8
  std::optional<std::int64_t> ends_at_ms;  ///< the caller's time runs out then
  std::optional<int> security_level;       ///< the BBS's word on the caller's level
  int line_speed = 0;                      ///< bits per second from the drop file; 0 when not given
};

}  // namespace runtime
