// Where file groups get their names: "3 = Utilities" lines in GROUPS.INI in the system
// folder; a group without one is shown by its number.
#pragma once

namespace outside {

inline constexpr const char* kGroupNamesFile = "GROUPS.INI";
/// The longest name the group chooser shows whole.
inline constexpr int kGroupNameWidth = 50;

}  // namespace outside
