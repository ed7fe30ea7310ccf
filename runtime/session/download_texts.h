// What the host's download tells the caller before and after the sending: one table per
// language, the board's language picks one.
#pragma once

#include "host/data.h"

namespace runtime {

struct DownloadTexts {
  /// The files, the minutes they take, the line speed and the minutes left; ends in the question.
  const char* too_long;
  const char* yes_keys;  ///< the keys that answer yes; any other is no
  const char* all_arrived;      ///< "%zu": the number of tagged files
  const char* some_arrived;     ///< "%zu" arrived, "%zu" tagged
  const char* not_arrived;      ///< before the names of the files that did not arrive
};

inline constexpr DownloadTexts kGermanDownloadTexts = {
    " %zu Dateien: etwa %lld Min. bei %d bps, %lld Min. \x81" "brig. Senden? (j/n) ",
    "jJyY",
    " Alle %zu Dateien sind angekommen. ",
    " %zu von %zu Dateien angekommen.",
    " Nicht: ",
};

inline constexpr DownloadTexts kEnglishDownloadTexts = {
    " %zu files need about %lld min at %d bps, %lld min are left. Send? (y/n) ",
    "yY",
    " All %zu files arrived. ",
    " %zu of %zu files arrived.",
    " Not: ",
};

inline const DownloadTexts& download_texts() {
  return host::language == host::Language::kEnglish ? kEnglishDownloadTexts : kGermanDownloadTexts;
}

}  // namespace runtime
