// QUILMAR.INI: 23 colour lines and 5 label lines by position, no keys. The file menu and the
// choosers draw in its colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/data.h"
#include "host/files.h"

namespace support {

inline constexpr int kColorLines = 23;
inline constexpr int kLabelLines = 5;
inline constexpr int kLabelSize = 15;  // 14 characters and the terminator

/// The colour lines, by their line number in QUILMAR.INI.
enum class MenuColor : int {
  kScreen = 1,      ///< in effect when the whole screen is cleared
  kTitle,
  kFrame,           ///< rules and brackets
  kAreaLabel,       ///< area label and number
  kAreaName,
  kGroupLabel,      ///< group label and number
  kHotKeyRow,
  kHotKeyName,
  kHotKeyText,
  kFileName,
  kFileDate,
  kFileSize,
  kBracketField,
  kDescription,
  kContinuation,
  kOtherLine,
  kUntaggedMark,
  kTaggedMark,
  kCursorName,      ///< the file name under the cursor
  kKilobytesLabel,  ///< "Kilobytes: ", and the colour of a change of browser state
  kKilobyteTotal,
  kTaggedLabel,
  kTaggedCount,
};

/// The label lines, by their line number in QUILMAR.INI.
enum class MenuLabel : int { kMove = 24, kTag, kTaggedCount, kGroup, kArea };

/// QUILMAR.INI: colour n is the colour of line n; labels are lines 24 to 28.
struct FileMenuConfig {
  std::int16_t colors[kColorLines];
  char labels[kLabelLines][kLabelSize];
};
static_assert(sizeof(FileMenuConfig) == 122);
static_assert(offsetof(FileMenuConfig, labels) == 46);

/// The attribute of a colour line.
inline std::uint8_t menu_color(const FileMenuConfig& config, MenuColor line) {
  return static_cast<std::uint8_t>(config.colors[static_cast<int>(line) - 1] & 0xFF);
}
/// The text of a label line.
inline const char* menu_label(const FileMenuConfig& config, MenuLabel line) {
  return config.labels[static_cast<int>(line) - kColorLines - 1];
}

/// The colours and labels a run starts with, those of the default QUILMAR.INI of a board of
/// that language.
FileMenuConfig default_file_menu_config(host::Language language = host::language);

/// "%sQUILMAR.INI" of addon_dir into `path`, opened "rt"; null when it cannot be opened.
host::HostFile* open_file_menu_config(char (&path)[160]);

/// Reads the lines in order into `config`; a line the file lacks leaves its value as it was.
void read_file_menu_config(host::HostFile* file, FileMenuConfig& config);

}  // namespace support
