// What a board-tool command tells the sysop, and its exit status.
#pragma once

#include <string>

namespace tools {

struct CommandResult {
  int status = 0;    ///< 0 done, 1 failed (a file could not be read or written), 2 refused (bad values; nothing written)
  std::string text;  ///< what was done, or why not; lines end in '\n'

  static CommandResult done(std::string text) { return {0, std::move(text)}; }
  static CommandResult failed(std::string text) { return {1, std::move(text) + "\n"}; }
  static CommandResult refused(std::string text) { return {2, std::move(text) + "\n"}; }
};

}  // namespace tools
