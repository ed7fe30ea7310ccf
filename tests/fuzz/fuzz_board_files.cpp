// The board's files as a session reads them when it starts, from anywhere: the caller's record
// and tag file, an area record, QUILMAR.INI and the area listing, then the file menu on them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "filemenu/file_menu.h"
#include "outside/outside.h"
#include "tests/testhost/test_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  testing_host::TestHost t;
  t.modules.add("QUILMAR", filemenu::main_b);
  t.modules.add("__QMAR_L", outside::area_listing_main);
  t.modules.add("KALDORIN", outside::group_chooser_main);
  t.modules.add("KALDOMEX", outside::area_chooser_main);
  t.board.write("c/files/uploads/A.ZIP", "a");
  t.board.write("users/TESTER.usr", input.ConsumeRandomLengthString(2048));
  t.board.write("users/TESTER.tag", input.ConsumeRandomLengthString(4096));
  // The first area record as it is, then the rest of FILECFG.PRO.
  t.board.write("c/system/FILECFG.PRO", input.ConsumeBytesAsString(266) + input.ConsumeRandomLengthString(600));
  t.board.write("c/quilmar/QUILMAR.INI", input.ConsumeRandomLengthString(1024));
  t.board.write("c/files/uploads/FILES.BBS", input.ConsumeRemainingBytesAsString());
  t.type(" \\e[B \\e[C\\e[D\\e[A *x\\e", 500, 50);
  t.drop_carrier_at(30'000);
  t.run("QUILMAR", {"1"});
  return 0;
}
