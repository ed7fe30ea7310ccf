/*
 * Builds one log line from a list of refusals. Refusals are first grouped by identical reason
 * text, then each group is written out, naming its files when small and counting them by area when
 * large. The groups hold pointers into the caller's list, so they are good only while that list
 * stays unchanged, which holds for the length of the call.
 */
#include "runtime/download/refusal_summary.h"

#include <cstring>
#include <algorithm>
#include <map>

namespace runtime {

namespace {

// A reason with this many files or fewer names them; more are counted per area.
constexpr std::size_t kNamedFiles = 3;

std::string file_of(const DownloadRefusal& r) {
  // The name field may be filled to its last byte with no terminator, so the length is bounded by
  // the field.
  return std::string(r.tag.name, strnlen(r.tag.name, sizeof r.tag.name)) + " (area " +
         std::to_string(host::tagged_area(r.tag)) + ")";
}

std::string group_text(const std::string& reason, const std::vector<const DownloadRefusal*>& group) {
  std::string text = reason;
  if (group.size() <= kNamedFiles) {
    for (std::size_t i = 0; i < group.size(); ++i) text += (i ? ", " : ": ") + file_of(*group[i]);
    return text;
  }
  // The ordered map lists areas by ascending number, whatever order the tags came in: four files
  // can give "(area 2: 3, area 3: 1)".
  std::map<int, int> per_area;
  for (const DownloadRefusal* r : group) ++per_area[host::tagged_area(r->tag)];
  text += " (";
  bool first = true;
  for (const auto& [area, count] : per_area) {
    text += (first ? "area " : ", area ") + std::to_string(area) + ": " + std::to_string(count);
    first = false;
  }
  return text + ")";
}

}  // namespace

std::string refusal_summary(const std::vector<DownloadRefusal>& refused) {
  if (refused.size() == 1) return "Download refused: " + file_of(refused[0]) + ": " + refused[0].reason;
  // A vector searched in sequence rather than a map, which would sort the reasons alphabetically.
  std::vector<std::pair<std::string, std::vector<const DownloadRefusal*>>> groups;  // in the order first seen
  for (const DownloadRefusal& r : refused) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == r.reason; });
    // The insertion may move the vector's storage, so the iterator is taken anew from insert()
    // before it is used.
    if (group == groups.end()) group = groups.insert(groups.end(), {r.reason, {}});
    group->second.push_back(&r);
  }
  std::string line = "Download refused: " + std::to_string(refused.size()) + " files";
  // Reasons are parted by semicolons because commas already part files and areas within a group.
  for (std::size_t i = 0; i < groups.size(); ++i) line += (i ? "; " : ": ") + group_text(groups[i].first, groups[i].second);
  return line;
}

}  // namespace runtime
