#include "search/keyword/keyword.h"

#include "host/terminal.h"
#include "search/keyword/keyword_run.h"
#include "search/name_scan.h"
#include "search/texts.h"

namespace search {

namespace {

constexpr int kKeywordRow = 21;

}  // namespace

int keyword_main(int, char**) {
  KeywordRun run{};
  // Default-initialized: only the names gathered and the parts of the scan a run uses are touched.
  NameRun names;
  NameScan scan;
  run.names = &names;
  run.scan = &scan;
  name_hits_file(run);
  start_search(run.frame, "_QMAR_S1");
  take_input(run.keyword, kKeywordLength, kKeywordRow);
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
