// The keyword search's scan pass as the design reads it: every piece of the listing read and
// searched. The reference the held listing's scan is compared with.
#include "search/keyword/keyword_run.h"

namespace search {

bool collect_hits(KeywordRun& run) { return scan_listing_pieces(run); }

}  // namespace search
