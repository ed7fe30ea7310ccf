/*
 * Binds host names to the entry functions of the file menu, search and outside code, in a table
 * built afresh on each call.
 */
#include "tools/quilmar/modules.h"

#include "filemenu/file_menu.h"
#include "outside/outside.h"
#include "search/keyword/keyword.h"
#include "search/mask/mask.h"
#include "search/newfiles/newfiles.h"

namespace tools {

runtime::ModuleTable builtin_modules(const runtime::Board& board) {
  runtime::ModuleTable modules;
  // Only 'B' selects main_b; any other value, even an unexpected one, falls back to main_a. The
  // choice is fixed when the table is built.
  modules.add("QUILMAR", board.filemenu_build == 'B' ? filemenu::main_b : filemenu::main_a);
  modules.add("__QMAR_N", search::newfiles_main);
  modules.add("__QMAR_S", search::keyword_main);
  modules.add("__QMAR_F", search::mask_main);
  modules.add("__QMAR_L", outside::area_listing_main);
  modules.add("KALDORIN", outside::group_chooser_main);
  modules.add("KALDOMEX", outside::area_chooser_main);
  modules.add("HX-DL", outside::download_main);
  return modules;
}

}  // namespace tools
