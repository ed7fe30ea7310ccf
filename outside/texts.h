// What our outside modules say, one table per language.
#pragma once

#include "host/language.h"

namespace outside {

struct ChooserKey {
  const char* name;  ///< between two marks
  const char* text;  ///< after it, with the blanks before the next key
};

struct OutsideTexts {
  const char* area_listing_end_line;
  const char* area_chooser_title;
  const char* group_chooser_title;
  ChooserKey chooser_keys[4];    ///< move, choose, back, type a number
  const char* unnamed_group;     ///< printf: the group's number
  const char* one_area;          ///< after a group's count of areas
  const char* many_areas;
  const char* sending_one;       ///< printf: the number of files (1); the line before the transfer
  const char* sending_many;      ///< printf: the number of files
};

inline constexpr OutsideTexts kGermanOutsideTexts{
    "\n! <<< Keine weiteren Dateien in diesem Bereich >>>\n",
    "Dateibereich w\x84hlen",
    "Dateigruppe w\x84hlen",
    {{"Cursorkeys", "Bewegen  "}, {"Enter", "W\x84hlen  "}, {"ESC", "Zur\x81" "ck  "}, {"0-9", "Nummer: "}},
    "Gruppe %u",
    "Bereich",
    "Bereiche",
    "Sende %d Datei. Starten Sie jetzt den ZMODEM-Download.\r\n",
    "Sende %d Dateien. Starten Sie jetzt den ZMODEM-Download.\r\n",
};

inline constexpr OutsideTexts kEnglishOutsideTexts{
    "\n! <<< No more files in this area >>>\n",
    "Choose a file area",
    "Choose a file group",
    {{"Cursorkeys", "Move  "}, {"Enter", "Choose  "}, {"ESC", "Back  "}, {"0-9", "Number: "}},
    "Group %u",
    "area",
    "areas",
    "Sending %d file. Start your ZMODEM download now.\r\n",
    "Sending %d files. Start your ZMODEM download now.\r\n",
};

/// The table of the board's language.
inline const OutsideTexts& outside_texts() {
  return host::in_language(host::language, kGermanOutsideTexts, kEnglishOutsideTexts);
}

}  // namespace outside
