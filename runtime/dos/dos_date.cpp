/*
 * Turns a moment into DOS packed date and time by way of one clamped stamp, so that both halves
 * stay in step at the limits.
 */
#include <algorithm>
#include <ctime>

#include "runtime/dos/dir_search.h"

namespace runtime {

namespace {

struct PackedStamp {
  std::uint16_t date, time;
};

constexpr PackedStamp pack(int year, int month, int day, int hour, int minute, int second) {
  // 2024-03-15 gives 44 << 9 | 3 << 5 | 15 = 22639. Seven bits of year reach from 1980 to 2107.
  return {static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day),
          static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2)};
}

constexpr PackedStamp kEarliest = pack(1980, 1, 1, 0, 0, 0);
constexpr PackedStamp kLatest = pack(2107, 12, 31, 23, 59, 58);

PackedStamp stamp_of(std::time_t t) {
  std::tm local{};
  // The conversion fails when the year does not fit tm_year; the sign of t then tells which limit
  // is nearer.
  if (localtime_r(&t, &local) == nullptr) return t < 0 ? kEarliest : kLatest;
  int year = local.tm_year + 1900;
  if (year < 1980) return kEarliest;
  if (year > 2107) return kLatest;
  // A leap second (tm_sec 60) would not fit the two-second field.
  return pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              std::min(local.tm_sec, 59));
}

}  // namespace

std::uint16_t dos_date(std::time_t t) { return stamp_of(t).date; }

std::uint16_t dos_time(std::time_t t) { return stamp_of(t).time; }

}  // namespace runtime
