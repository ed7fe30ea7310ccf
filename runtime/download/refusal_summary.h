// The log line of a download's refused tags: one line however many, so that 259 refusals do
// not bury the log.
#pragma once

#include <string>
#include <vector>

#include "runtime/download/download.h"

namespace runtime {

/// "Download refused: A.ZIP (area 2): no access to the area" for one tag; for several, the
/// count, then each reason with its files named when there are few, else counted per area:
/// "Download refused: 259 files: no access to the area (area 2: 200, area 3: 59)".
std::string refusal_summary(const std::vector<DownloadRefusal>& refused);

}  // namespace runtime
