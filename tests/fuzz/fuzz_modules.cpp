// The modules over listings from anywhere: the input is a result listing for the file menu's
// browser (paged, tagged, choosers run) and an area listing for the three searches.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filemenu/file_menu.h"
#include "outside/outside.h"
#include "search/keyword/keyword.h"
#include "search/mask/mask.h"
#include "search/newfiles/newfiles.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_index.h"

namespace {

void run(const std::string& module, const std::string& keys, const std::vector<std::string>& args,
         const std::string& listing, const std::string& listing_path) {
  testing_host::TestHost t;
  t.modules.add("QUILMAR", filemenu::main_b);
  t.modules.add("KALDORIN", outside::group_chooser_main);
  t.modules.add("KALDOMEX", outside::area_chooser_main);
  t.modules.add("__QMAR_N", search::newfiles_main);
  t.modules.add("__QMAR_S", search::keyword_main);
  t.modules.add("__QMAR_F", search::mask_main);
  t.board.write("c/files/uploads/A.ZIP", "a");
  t.board.write("c/files/uploads/readme", "r");
  t.board.write(listing_path, listing);
  tools::IndexResult indexed;
  std::string error;
  tools::build_index(t.board.dir(), indexed, error);
  t.type(keys, 500, 50);
  t.drop_carrier_at(60'000);
  t.run(module, args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  // "1": the file menu shows the listing as __QMAR_L left it (no __QMAR_L is registered).
  run("QUILMAR", " \\e[B \\e[C\\e[C\\e[D\\e[A\\e[B \\r\\e[D\\e[D y\\r d-", {"1"}, input, "c/quilmar.1");
  run("__QMAR_S", "a.z\\r", {}, input, "c/files/uploads/FILES.BBS");
  run("__QMAR_F", "*.*\\r", {}, input, "c/files/uploads/FILES.BBS");
  run("__QMAR_N", "01.01.80\\r", {}, input, "c/files/uploads/FILES.BBS");
  return 0;
}
