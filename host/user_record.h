// The caller's user record: a byte block with fields at fixed offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

inline constexpr std::size_t kUserRecordSize = 1024;

/// The date format field's value for day.month.year.
inline constexpr std::uint8_t kDayFirstDates = 2;

// Fields the modules use.
inline constexpr std::size_t kUserDateFormat = 549;     ///< 1 byte: kDayFirstDates, else month-day-year
inline constexpr std::size_t kUserFallbackDate = 592;   ///< 3 bytes: day, month, year
inline constexpr std::size_t kUserNewFilesDate = 601;   ///< 3 bytes: day, month, year
inline constexpr std::size_t kUserCurrentArea = 896;    ///< 16-bit
inline constexpr std::size_t kUserCurrentGroup = 937;   ///< 16-bit

// The host's own fields, where the modules use none.
inline constexpr std::size_t kUserName = 0;             ///< 36 bytes, NUL-terminated
inline constexpr std::size_t kUserNameSize = 36;
inline constexpr std::size_t kUserSecurityLevel = 1000;  ///< 16-bit
inline constexpr std::size_t kUserFlags = 1002;          ///< 32-bit mask

inline std::uint16_t user_get16(const std::uint8_t* record, std::size_t offset) {
  return static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
}
inline void user_set16(std::uint8_t* record, std::size_t offset, std::uint16_t value) {
  record[offset] = static_cast<std::uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline std::uint32_t user_get32(const std::uint8_t* record, std::size_t offset) {
  return static_cast<std::uint32_t>(user_get16(record, offset)) |
         (static_cast<std::uint32_t>(user_get16(record, offset + 2)) << 16);
}
inline void user_set32(std::uint8_t* record, std::size_t offset, std::uint32_t value) {
  user_set16(record, offset, static_cast<std::uint16_t>(value & 0xFFFF));
  user_set16(record, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace host
