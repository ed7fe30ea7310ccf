#include "host/data.h"
#include "outside/outside.h"

namespace outside {

int download_main(int, char**) {
  host::TaggedFile tagged[host::kMaxTaggedFiles];
  int count = host::tag_list_get(tagged, host::kMaxTaggedFiles);
  host::term_printf("\x1b[0m\x1b[2J\x1b[1;37mSending %d file%s. Start your ZMODEM download now.\r\n", count,
                    count == 1 ? "" : "s");
  host::run_menu_function(host::kMenuDownload, "*");
  return 0;
}

}  // namespace outside
