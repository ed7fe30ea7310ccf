// A whole file's bytes, as the board tool reads listings and small board files.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

/// The bytes of a file, empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& path);

}  // namespace tools
