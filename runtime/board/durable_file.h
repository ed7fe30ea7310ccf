// Files read and replaced whole, so that a reader, a crash or a full disk never sees or leaves
// half a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace runtime {

struct WholeFile {
  enum class State { kRead, kMissing, kFailed };
  State state = State::kMissing;
  std::string bytes;  ///< at most the limit asked for
  std::string error;  ///< why it failed: "cannot read PATH: reason"
};

/// Reads at most `limit` bytes of a file; never throws. A folder or a device where the file
/// should be is kFailed, as is any read error.
WholeFile read_whole_file(const std::filesystem::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

/// Writes the bytes to a temporary file of this process beside `path` (its name holds the node
/// and the process id), flushes it to the disk, renames it over `path` and flushes the folder.
/// Returns whether `path` now holds the bytes; `error`, when given, is set to the first step
/// that failed, also when only the folder's flush did. On failure the old file is left.
bool replace_file(const std::filesystem::path& path, const void* data, std::size_t size,
                  std::string* error = nullptr, int node = 0);

/// Flushes a folder's entries (a rename in it) to the disk; false when that fails.
bool sync_folder(const std::filesystem::path& folder);

}  // namespace runtime
