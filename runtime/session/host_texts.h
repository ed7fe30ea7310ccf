// What the host itself says: to the caller before the session ends, and in the log about why
// it ended. English until the texts come from a language table.
#pragma once

#include <string_view>

namespace runtime {

// To the caller; a warning fits one screen row.
inline constexpr std::string_view kTimeWarningText = " One minute of your time is left. ";
inline constexpr std::string_view kIdleWarningText = " No key for four minutes: in one more the line drops. ";
inline constexpr std::string_view kTimeUpText = "Your time is up. Goodbye!";
inline constexpr std::string_view kIdleEndText = "No key for five minutes. Goodbye!";

// In the log: "Session end: <reason>".
inline constexpr std::string_view kEndQuit = "quit";
inline constexpr std::string_view kEndCarrierLost = "carrier lost";
inline constexpr std::string_view kEndConsoleClosed = "console closed";
inline constexpr std::string_view kEndTimeLimit = "time limit";
inline constexpr std::string_view kEndIdle = "idle, no key for 300 seconds";

}  // namespace runtime
