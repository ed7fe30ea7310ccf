#include "search/keyword/keyword.h"

#include <cstring>

#include "host/terminal.h"
#include "search/keyword/keyword_run.h"

namespace search {

namespace {

constexpr const char* kEndLine = "\n! <<< Keine weiteren passenden Dateien gefunden >>>\n";

void take_keyword(KeywordRun& run) {
  host::term_goto(34, 21);
  host::term_set_color(0x1F);
  host::input_line(run.keyword, kKeywordLength, 2);
  if (std::strlen(run.keyword) < kShortestInput) host::leave_module();
}

}  // namespace

int keyword_main(int, char**) {
  KeywordRun run{};
  name_hits_file(run);
  start_search(run.frame, "_QMAR_S1");
  take_keyword(run);
  host::term_printf("\x1b[0m\x1b[2J\x1b[0;1mSuche nach dem Begriff \x1b[1;36m%s \x1b[37m...\n\x1b[0;36m",
                    run.keyword);
  host::term_printf("\x1b[0m[ Abbrechen mit beliebiger Taste! ]\n");
  open_area_config(run.frame);
  while (next_area(run.frame, nullptr)) {
    ScanPass pass = scan_pass(run);
    if (pass == ScanPass::kStopped) break;
    if (pass == ScanPass::kCollected) write_pass(run);
  }
  keep_hit_names(run);
  end_search(run.frame, kEndLine);
  return 0;
}

}  // namespace search
