// What the search modules say, one table per language. The German table holds the modules'
// own texts, byte for byte; the English one says the same in the same room.
#pragma once

#include "host/language.h"

namespace search {

struct SearchTexts {
  // New-files search.
  const char* newfiles_heading;      ///< printf: the date field's text; row 1
  const char* newfiles_abort_hint;   ///< row 1, after the heading
  const char* newfiles_found_one;    ///< printf: file name, the counter (1)
  const char* newfiles_found_many;   ///< printf: file name, the counter
  const char* date_mask_day_first;   ///< beside the date field, for day.month.year callers
  const char* date_mask_month_first;
  const char* newfiles_end_line;
  // Keyword search.
  const char* keyword_heading;       ///< printf: the keyword; row 1
  const char* keyword_abort_hint;    ///< row 2
  const char* keyword_found_one;     ///< printf: entry name, the hit counter (1)
  const char* keyword_found_many;    ///< printf: entry name, the hit counter
  const char* keyword_end_line;
  // File-mask search.
  const char* mask_end_line;
};

inline constexpr SearchTexts kGermanSearchTexts{
    "\x1b[0m\x1b[2J\x1b[1;37mSuche neue Dateien seit dem \x1b[1;36m%s \x1b[37m... ",
    "\x1b[0m[ Abbruch mit beliebiger Taste! ]\x1b[0;1;36m\n\n",
    "\n\x1b[0;1m%-20s \x1b[0;1;36m%2d\x1b[0;36m Dateien gefunden.",
    "\n\x1b[0;1m%-20s \x1b[0;1;36m%2d\x1b[0;36m Dateien gefunden.",
    "TT.MM.JJ",
    "MM-DD-YY",
    "\n! <<< Keine weiteren neuen Dateien gefunden >>>\n",
    "\x1b[0m\x1b[2J\x1b[0;1mSuche nach dem Begriff \x1b[1;36m%s \x1b[37m...\n\x1b[0;36m",
    "\x1b[0m[ Abbrechen mit beliebiger Taste! ]\n",
    "\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m Dateien gefunden",
    "\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m Dateien gefunden",
    "\n! <<< Keine weiteren passenden Dateien gefunden >>>\n",
    "\n! <<< Keine weiteren Dateien entsprachen der Dateimaske >>>\n",
};

inline constexpr SearchTexts kEnglishSearchTexts{
    "\x1b[0m\x1b[2J\x1b[1;37mSearching for new files since \x1b[1;36m%s \x1b[37m... ",
    "\x1b[0m[ Press any key to abort! ]\x1b[0;1;36m\n\n",
    "\n\x1b[0;1m%-20s \x1b[0;1;36m%2d\x1b[0;36m file found.",
    "\n\x1b[0;1m%-20s \x1b[0;1;36m%2d\x1b[0;36m files found.",
    "DD.MM.YY",
    "MM-DD-YY",
    "\n! <<< No more new files found >>>\n",
    "\x1b[0m\x1b[2J\x1b[0;1mSearching for the keyword \x1b[1;36m%s \x1b[37m...\n\x1b[0;36m",
    "\x1b[0m[ Press any key to abort! ]\n",
    "\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m file found",
    "\x1b[0;1m%-20s \x1b[36m%d\x1b[0;26m files found",
    "\n! <<< No more matching files found >>>\n",
    "\n! <<< No more files matched the file mask >>>\n",
};

/// The table of the board's language.
inline const SearchTexts& search_texts() {
  return host::in_language(host::language, kGermanSearchTexts, kEnglishSearchTexts);
}

}  // namespace search
