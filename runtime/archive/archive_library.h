// libarchive, loaded when the first archive is opened rather than when the program starts: it
// and the libraries it needs cost every start of quilmar more than a small search takes.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>

// The libarchive functions the readers call, each typed as <archive.h> declares it.
#define QUILMAR_ARCHIVE_FUNCTIONS(X) \
  X(archive_read_new)                \
  X(archive_read_free)               \
  X(archive_read_support_filter_all) \
  X(archive_read_support_format_all) \
  X(archive_read_set_callback_data)  \
  X(archive_read_set_read_callback)  \
  X(archive_read_set_skip_callback)  \
  X(archive_read_set_seek_callback)  \
  X(archive_read_open1)              \
  X(archive_read_next_header)        \
  X(archive_read_data)               \
  X(archive_format)                  \
  X(archive_set_error)               \
  X(archive_entry_pathname)          \
  X(archive_entry_filetype)          \
  X(archive_entry_size_is_set)       \
  X(archive_entry_size)              \
  X(archive_entry_mtime_is_set)      \
  X(archive_entry_mtime)

namespace runtime {

struct ArchiveLibrary {
#define QUILMAR_ARCHIVE_POINTER(name) decltype(&::name) name = nullptr;
  QUILMAR_ARCHIVE_FUNCTIONS(QUILMAR_ARCHIVE_POINTER)
#undef QUILMAR_ARCHIVE_POINTER
};

/// The file name the library is loaded by.
inline constexpr const char* kArchiveLibraryName = "libarchive.so.13";

/// libarchive's functions, loaded on the first call of this or archive_library_problem();
/// nullptr when it cannot be loaded, and so on every later call.
const ArchiveLibrary* archive_library();

/// Why libarchive cannot be loaded, in one line for the sysop; empty when it can.
const std::string& archive_library_problem();

}  // namespace runtime
