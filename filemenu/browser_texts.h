// The texts of the browser's own screens beyond the listing: help, a file's page and its
// prompts. One table per language; the board's language picks one.
#pragma once

namespace filemenu {

struct HelpLine {
  const char* keys;
  const char* meaning;
};

inline constexpr int kHelpLines = 15;

struct BrowserTexts {
  const char* help_title;
  HelpLine help[kHelpLines];
  const char* any_key;           ///< the prompt under the help screen and a file's last page
  const char* more_or_back;      ///< the prompt under a file's page that has more after it
  const char* file_title;
  const char* name_label;        ///< the labels before a file's fields, all of one width
  const char* area_label;
  const char* date_label;
  const char* size_label;
  const char* bytes;             ///< after the size in bytes
  const char* offline;           ///< the file is not in its area's folder
  const char* description;
  const char* contents;          ///< heading of the archive's list
  const char* archive_unreadable;
  const char* archive_damaged;
  const char* archive_too_large; ///< "%d": the largest size looked into, in megabytes
  const char* archive_too_slow;
  const char* archive_more;      ///< "%ld" further entries not listed
  const char* archive_empty;
};

/// The table of the board's language.
const BrowserTexts& browser_texts();

}  // namespace filemenu
