// The file menu's texts that are ours, one table per language: the labels a board starts
// with (QUILMAR.INI lines 24 to 28). The menu's other texts are the same in both.
#pragma once

#include "support/menu_config.h"
#include "host/language.h"

namespace support {

struct MenuTexts {
  const char* labels[kLabelLines];  ///< move, tag, tagged count, group, area; 14 characters at most
};

inline constexpr MenuTexts kGermanMenuTexts{{"Bewegen", "Markieren", "Markiert:", "Gruppe", "Bereich"}};
inline constexpr MenuTexts kEnglishMenuTexts{{"Move", "Tag/Untag", "Tagged:", "Group", "Area"}};

/// The table of `language`, the board's when none is given.
inline const MenuTexts& menu_texts(host::Language language = host::language) {
  return host::in_language(language, kGermanMenuTexts, kEnglishMenuTexts);
}

}  // namespace support
