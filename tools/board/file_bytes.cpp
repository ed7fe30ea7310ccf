#include "tools/board/file_bytes.h"

#include <fstream>
#include <iterator>

namespace tools {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tools
