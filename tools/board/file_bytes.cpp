/*
 * Keeps only the bytes of what the runtime's whole-file reader returns.
 */
#include "tools/board/file_bytes.h"

#include "runtime/board/durable_file.h"

namespace tools {

std::string read_bytes(const std::filesystem::path& path) { return runtime::read_whole_file(path).bytes; }

}  // namespace tools
