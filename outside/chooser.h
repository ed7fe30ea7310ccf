// The pick list of the group and area choosers, in the look of the file menu.
#pragma once

#include <cstdint>

namespace outside {

inline constexpr int kMaxChoices = 2000;

struct Choice {
  std::uint16_t number;
  char name[80];
};

struct ChoiceList {
  const char* title;   ///< row 1
  Choice items[kMaxChoices];
  int count;
};

/// Lets the caller pick an item with the cursor keys or by its number, starting on `current`;
/// returns the chosen number, or 0 when the caller kept what was there (ESC or Q).
std::uint16_t choose(const ChoiceList& list, std::uint16_t current);

}  // namespace outside
