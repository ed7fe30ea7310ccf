// The runtime's file routines. Paths are DOS paths (drive letter, either separator, any case)
// or native ones; text mode reads CR LF as LF, stops at Ctrl-Z and reads NUL as a blank.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/terminal.h"

namespace host {

struct HostFile;

/// Opens with a C mode ("rt", "wt", "rb", "wb", "at", "r+b"); null when it cannot.
/// A folder is never opened as a file. The file is closed when the module ends.
HostFile* file_open(const char* path, const char* mode);
int file_close(HostFile* file);
/// Reads a line of at most size - 1 bytes with its line end; null at end of file.
char* file_gets(char* buffer, int size, HostFile* file);
/// The next byte, -1 at end of file.
int file_getc(HostFile* file);
/// Returns the number of whole items read or written.
std::size_t file_read(void* buffer, std::size_t size, std::size_t count, HostFile* file);
std::size_t file_write(const void* buffer, std::size_t size, std::size_t count, HostFile* file);
/// Returns a non-negative count, -1 on failure.
int file_puts(const char* text, HostFile* file);
int file_printf(HostFile* file, const char* format, ...) HOST_PRINTF_LIKE(2, 3);
void file_rewind(HostFile* file);
/// whence as for fseek; 0 on success.
int file_seek(HostFile* file, long offset, int whence);
long file_tell(HostFile* file);

/// A directory search record, laid out as the DOS runtime's.
#pragma pack(push, 1)
struct FindData {
  std::uint8_t reserved[21];  ///< the search's own state
  std::uint8_t attrib;
  std::uint16_t time;         ///< DOS packed time
  std::uint16_t date;         ///< DOS packed date: day 0-4, month 5-8, year-1980 9-15
  std::uint32_t size;
  char name[256];             ///< the name as on disk
};
#pragma pack(pop)
static_assert(offsetof(FindData, attrib) == 21);
static_assert(offsetof(FindData, time) == 22);
static_assert(offsetof(FindData, date) == 24);
static_assert(offsetof(FindData, size) == 26);
static_assert(offsetof(FindData, name) == 30);

/// Attribute 0: plain files only. Returns 0 when a file was found.
int findfirst(const char* pattern, FindData* found, int attributes);
/// Returns 0 when a further file was found.
int findnext(FindData* found);

/// One entry of an archive's table of contents.
struct ArchiveEntry {
  char name[68];        ///< the path inside the archive, cut to fit; control bytes as '?'
  std::uint32_t size;   ///< bytes unpacked, clamped to 32 bits
  std::uint16_t date;   ///< DOS packed date, 0 when the archive gives none
  std::uint16_t time;   ///< DOS packed time
};
static_assert(sizeof(ArchiveEntry) == 76);
static_assert(offsetof(ArchiveEntry, size) == 68);

/// How far an archive could be read.
inline constexpr std::int16_t kArchiveListed = 0;      ///< read to its end
inline constexpr std::int16_t kArchiveUnreadable = 1;  ///< no format the host reads (ARJ among them)
inline constexpr std::int16_t kArchiveDamaged = 2;     ///< what came before the damage is listed
inline constexpr std::int16_t kArchiveTooLarge = 3;    ///< not looked into at all
inline constexpr std::int16_t kArchiveTooSlow = 4;     ///< what came in the time allowed is listed

inline constexpr int kArchiveEntriesKept = 200;
inline constexpr int kArchiveTextSize = 2048;

/// An archive's contents, with its FILE_ID.DIZ or DESC.SDI when it holds one at its top level.
struct ArchiveList {
  std::int16_t status;
  std::int16_t count;          ///< entries filled
  std::int32_t total;          ///< entries seen, at least count
  std::int32_t size_limit_mb;  ///< the largest archive the host looks into, in megabytes
  char text_name[16];          ///< "FILE_ID.DIZ" or "DESC.SDI" as the archive spells it, "" when none
  char text[kArchiveTextSize]; ///< its content, cut to fit
  ArchiveEntry entries[kArchiveEntriesKept];
};
static_assert(offsetof(ArchiveList, text_name) == 12);
static_assert(offsetof(ArchiveList, entries) == 2076);

/// Reads the table of contents of the archive at `path` into `list`, within limits of size,
/// entries and time; returns list.status. A path that names no file is unreadable.
int archive_list(const char* path, ArchiveList& list);

}  // namespace host
