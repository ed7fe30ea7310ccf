// What the host itself says: to the caller, one table per language, and in the log (always
// English, for the sysop) about why a session ended.
#pragma once

#include <string_view>

#include "host/language.h"

namespace runtime {

struct HostTexts {
  std::string_view time_warning;  ///< fits one screen row
  std::string_view idle_warning;  ///< fits one screen row
  std::string_view time_up;
  std::string_view idle_end;
  std::string_view no_ansi;       ///< plain ASCII: the caller's terminal is unknown
};

inline constexpr HostTexts kGermanHostTexts{
    " Ihnen bleibt noch eine Minute. ",
    " Seit vier Minuten keine Taste: in einer Minute wird aufgelegt. ",
    "Ihre Zeit ist um. Auf Wiedersehen!",
    "Seit f\x81nf Minuten keine Taste. Auf Wiedersehen!",
    "Das Dateimenue braucht ein ANSI-Terminal.\r\n",
};

inline constexpr HostTexts kEnglishHostTexts{
    " One minute of your time is left. ",
    " No key for four minutes: in one more the line drops. ",
    "Your time is up. Goodbye!",
    "No key for five minutes. Goodbye!",
    "The file menu needs an ANSI terminal.\r\n",
};

/// The table of a board's language.
inline const HostTexts& host_texts(host::Language language) {
  return host::in_language(language, kGermanHostTexts, kEnglishHostTexts);
}

// In the log: "Session end: <reason>".
inline constexpr std::string_view kEndQuit = "quit";
inline constexpr std::string_view kEndCarrierLost = "carrier lost";
inline constexpr std::string_view kEndConsoleClosed = "console closed";
inline constexpr std::string_view kEndTimeLimit = "time limit";
inline constexpr std::string_view kEndIdle = "idle, no key for 300 seconds";

}  // namespace runtime
