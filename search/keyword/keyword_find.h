// Finding the keyword in a listing's text as the scan pass compares it: both upper-cased A to Z
// only, so that code page 437 bytes match only themselves.
#pragma once

#include <cstddef>
#include <string_view>

namespace search {

/// Where the upper-case `keyword` first begins at or after `from` and before `to` in `text`
/// (it may end past `to`); `to` when it begins nowhere there. An empty keyword begins at `from`.
/// REQUIRES: from <= to <= text.size().
std::size_t find_keyword(std::string_view text, std::size_t from, std::size_t to, std::string_view keyword);

}  // namespace search
