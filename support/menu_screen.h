// The 80 x 24 screen of the file menu and of the choosers drawn in its look.
#pragma once

namespace support {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 24;

inline constexpr int kTitleRow = 1;
inline constexpr int kHeaderRow = 2;    ///< the rule under the title; the browser's area and group fields
inline constexpr int kFirstPageRow = 3;
inline constexpr int kPageRows = 20;    ///< rows 3 to 22
inline constexpr int kSummaryRow = 23;  ///< the rule above the hot keys; the browser's tag summary
inline constexpr int kHotKeyRow = 24;
static_assert(kHotKeyRow == kScreenRows && kSummaryRow == kFirstPageRow + kPageRows);

}  // namespace support
