/*
 * Clears the screen, tells the caller how many files are tagged and then runs the host's download
 * function, so the message stands before the transfer starts.
 */
#include "host/data.h"
#include "outside/outside.h"
#include "outside/texts.h"

namespace outside {

int download_main(int, char**) {
  host::TaggedFile tagged[host::kMaxTaggedFiles];
  int count = host::tag_list_get(tagged, host::kMaxTaggedFiles);
  const OutsideTexts& texts = outside_texts();
  host::term_printf("\x1b[0m\x1b[2J\x1b[1;37m");
  host::term_printf(count == 1 ? texts.sending_one : texts.sending_many, count);
  host::run_menu_function(host::kMenuDownload, "*");
  return 0;
}

}  // namespace outside
