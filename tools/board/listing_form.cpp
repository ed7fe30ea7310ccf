/*
 * Sorts the lines of a listing into forms and takes entry lines apart. Reading goes from top to
 * bottom and carries one piece of state, whether an entry is open, because indented text counts as
 * a description only below an entry. The first character or the indent decides the form, and the
 * tests run in a fixed order, since a line can fit more than one.
 */
#include "tools/board/listing_form.h"

#include <cctype>
#include <regex>

namespace tools {

namespace {

constexpr std::size_t kFirstBarColumn = 31, kLastBarColumn = 32;
// Text that starts here or later, below an entry, belongs to its description: the name field
// ends here.
constexpr std::size_t kDescriptionColumn = 8;

std::string trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Needs a line that is not empty, which form_of sees to. Columns count from 0: "   + more" has its
// plus at column 3 and continues, while a plus at column 7 is too far right.
bool continues(std::string_view line) {
  return line.front() == '+' || (line.front() == ' ' && line.substr(1, 6).find('+') != std::string_view::npos);
}

LineForm blank_led_form(std::string_view line, bool in_entry, std::string& description) {
  std::size_t text = line.find_first_not_of(' ');
  if (text == std::string_view::npos) return LineForm::kOther;
  // The bar has to be tested before indented text: columns 31 and 32 also lie past the description
  // column, and the bar would end up in the description.
  if (line[text] == '|' && text >= kFirstBarColumn && text <= kLastBarColumn) {
    description = trim(line.substr(text + 1));
    return LineForm::kBarLine;
  }
  if (in_entry && text >= kDescriptionColumn && line[text] != '\t') {
    description = trim(line.substr(text));
    return LineForm::kIndented;
  }
  return LineForm::kOther;
}

LineForm form_of(std::string_view line, bool in_entry, std::string& description) {
  if (line.empty()) return LineForm::kOther;
  if (continues(line)) return LineForm::kContinuation;
  if (line.front() == ' ') return blank_led_form(line, in_entry, description);
  if (line.front() == '\t') {
    std::string text = trim(line);
    // One leading mark is dropped, so that an import, which puts its own "+ " in front, does not
    // leave two.
    if (!text.empty() && (text.front() == '+' || text.front() == '|')) text = trim(text.substr(1));
    description = text;
    return LineForm::kTabLed;
  }
  if (std::string_view(";.-!\r").find(line.front()) != std::string_view::npos) return LineForm::kOther;
  return LineForm::kEntry;
}

}  // namespace

std::vector<ListingLine> read_listing(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<ListingLine> lines;
  bool in_entry = false;
  int number = 0;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string text(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    for (char& c : text) c = c == '\0' ? ' ' : c;
    ListingLine line{++number, text, LineForm::kOther, ""};
    line.form = form_of(text, in_entry, line.description);
    // An empty line or a comment closes the entry, so indented text after it is kOther.
    in_entry = line.form == LineForm::kEntry || line.form == LineForm::kContinuation || is_dialect(line.form);
    lines.push_back(std::move(line));
  }
  return lines;
}

bool is_dialect(LineForm form) {
  return form == LineForm::kBarLine || form == LineForm::kIndented || form == LineForm::kTabLed;
}

std::string entry_name(std::string_view line) { return std::string(line.substr(0, line.find(' '))); }

// "GAME.ZIP [12] 123,456 01-02-95 A game" gives the name "GAME.ZIP", the columns "123,456
// 01-02-95" and the rest " [12] A game": the bracket field stays with the description.
EntryParts split_entry(std::string_view line) {
  // Name, an optional bracket field, then a size and a date, or a date alone.
  static const std::regex columns(
      R"(^(\S+)(\s+\[[^\]]*\])?(\s+(\d[\d,.]*[kKmMbB]?\s+)?(\d{1,4}[-/.]\d{1,2}[-/.]\d{2,4})(?=\s|$))(.*)$)");
  // match points into this copy, so the copy must live until the parts are taken out.
  std::string text(line);
  std::smatch match;
  if (!std::regex_match(text, match, columns)) {
    // No date after the name: the columns stay empty, and name and rest together are the unchanged
    // line.
    std::size_t blank = text.find(' ');
    return {entry_name(text), "", blank == std::string::npos ? "" : text.substr(blank)};
  }
  return {match[1].str(), trim(match[3].str()), match[2].str() + match[6].str()};
}

}  // namespace tools
