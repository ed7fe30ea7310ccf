// How the modules will read each line of an area listing, and the other listers' ways of
// continuing a description that they would read differently from what the author meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class LineForm {
  kEntry,         ///< starts a file's entry: the name, then the description
  kContinuation,  ///< "+" first, or a blank and a "+" within columns 1 to 6
  kOther,         ///< empty, comment, separator, information line
  kBarLine,       ///< blanks, then "|" at column 31 or 32: another lister's continuation
  kIndented,      ///< in an entry, blanks and then text at the description column
  kTabLed,        ///< starts with a tab, which the modules take for the start of an entry
};

struct ListingLine {
  int number;        ///< 1-based
  std::string text;  ///< as read in text mode, without its line end
  LineForm form;
  std::string description;  ///< for the dialect forms: the description text the line carries
};

/// The lines of a listing's bytes as a DOS text read gives them (CR LF is one line end, a
/// Ctrl-Z ends the text, a NUL byte is a blank), each with its form.
std::vector<ListingLine> read_listing(std::string_view bytes);

/// True for the forms that continue a description in another lister's way.
bool is_dialect(LineForm form);

/// The text before an entry line's first blank.
std::string entry_name(std::string_view line);

/// An entry line's parts: name, the size and date columns some listers put before the
/// description (empty when it has none), and the rest.
struct EntryParts {
  std::string name, columns, rest;
};
EntryParts split_entry(std::string_view line);

}  // namespace tools
