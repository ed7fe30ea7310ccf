// Fixed-layout records that the host and the modules share byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

/// One file area as FILECFG.PRO holds it; the area number is the record's 1-based position.
struct FileAreaRecord {
  char name[80];             ///< shown in headers, NUL-terminated
  char listing_path[80];     ///< the area listing (FILES.BBS)
  char file_dir[80];         ///< folder of the area's files, normally ending in a backslash
  std::uint8_t access[6];    ///< level (16-bit LE) and flags (32-bit LE) the caller needs
  std::uint8_t new_scan_exempt;
  std::uint8_t unused[19];   ///< byte 0 holds the area's group (0: none)
};
static_assert(sizeof(FileAreaRecord) == 266);
static_assert(offsetof(FileAreaRecord, listing_path) == 80);
static_assert(offsetof(FileAreaRecord, file_dir) == 160);
static_assert(offsetof(FileAreaRecord, access) == 240);
static_assert(offsetof(FileAreaRecord, new_scan_exempt) == 246);
static_assert(offsetof(FileAreaRecord, unused) == 247);

/// Ends the record's strings at their last byte: a damaged record must not send a reader past them.
inline void terminate_strings(FileAreaRecord& record) {
  record.name[sizeof record.name - 1] = '\0';
  record.listing_path[sizeof record.listing_path - 1] = '\0';
  record.file_dir[sizeof record.file_dir - 1] = '\0';
}

/// The group an area belongs to (0: none), kept in the first of the record's unused bytes.
inline std::uint8_t area_group(const FileAreaRecord& record) { return record.unused[0]; }
inline void set_area_group(FileAreaRecord& record, std::uint8_t group) { record.unused[0] = group; }

/// An entry of the tagged-file list; FILESIDX.PB holds records of the same layout.
#pragma pack(push, 1)
struct TaggedFile {
  char name[13];       ///< 8.3 name, NUL-terminated
  std::uint8_t area[2];  ///< 16-bit little-endian area number
};
#pragma pack(pop)
static_assert(sizeof(TaggedFile) == 15);
static_assert(offsetof(TaggedFile, area) == 13);
using FileIndexRecord = TaggedFile;

inline std::uint16_t tagged_area(const TaggedFile& t) {
  return static_cast<std::uint16_t>(t.area[0] | (t.area[1] << 8));
}
inline void set_tagged_area(TaggedFile& t, std::uint16_t area) {
  t.area[0] = static_cast<std::uint8_t>(area & 0xFF);
  t.area[1] = static_cast<std::uint8_t>(area >> 8);
}

/// The most files the tagged-file list holds.
inline constexpr int kMaxTaggedFiles = 259;

}  // namespace host
