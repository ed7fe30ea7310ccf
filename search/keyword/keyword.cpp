#include "search/keyword/keyword.h"

#include <cstring>

#include "host/terminal.h"
#include "search/keyword/keyword_run.h"
#include "search/texts.h"

namespace search {

namespace {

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
  const SearchTexts& texts = search_texts();
  host::term_printf(texts.keyword_heading, run.keyword);
  host::term_printf("%s", texts.keyword_abort_hint);
  open_area_config(run.frame);
  while (next_area(run.frame, nullptr)) {
    ScanPass pass = scan_pass(run);
    if (pass == ScanPass::kStopped) break;
    if (pass == ScanPass::kCollected) write_pass(run);
  }
  keep_hit_names(run);
  end_search(run.frame, texts.keyword_end_line);
  return 0;
}

}  // namespace search
