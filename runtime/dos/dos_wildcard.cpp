#include <string_view>

#include "runtime/dos/dir_search.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

struct NameParts {
  std::string_view base, extension;
};

/// A name split at its last '.'; a name without '.' has an empty extension.
NameParts split_name(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

/// One part against its pattern part as an FCB compare saw it: a name is padded with blanks,
/// so '?' also matches nothing at its end, and '*' stands for the rest.
bool part_matches(std::string_view part, std::string_view pattern) {
  std::size_t at = 0;
  for (char wanted : pattern) {
    if (wanted == '*') return true;
    if (at == part.size()) {
      if (wanted != '?') return false;
      continue;
    }
    if (wanted != '?' && support::ascii_upper(wanted) != support::ascii_upper(part[at])) return false;
    ++at;
  }
  return at == part.size();
}

}  // namespace

bool dos_wildcard_match(std::string_view name, std::string_view pattern) {
  NameParts n = split_name(name), p = split_name(pattern);
  return part_matches(n.base, p.base) && part_matches(n.extension, p.extension);
}

}  // namespace runtime
