#include "tools/quilmar/modules.h"

#include "filemenu/file_menu.h"

namespace tools {

runtime::ModuleTable builtin_modules(const runtime::Board& board) {
  runtime::ModuleTable modules;
  modules.add("QUILMAR", board.filemenu_build == 'B' ? filemenu::main_b : filemenu::main_a);
  return modules;
}

}  // namespace tools
