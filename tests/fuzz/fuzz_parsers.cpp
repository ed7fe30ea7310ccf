// Drop files, INI files and terminal key bytes from anywhere: nothing may crash or overrun.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/board/drop_file.h"
#include "runtime/board/ini_file.h"
#include "runtime/io/keyboard.h"
#include "runtime/io/line.h"
#include "runtime/screen/cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  runtime::parse_drop_file(text, error);
  runtime::IniFile::parse(text).find_any("MULTITSK");
  runtime::parse_key_script(text);
  runtime::TerminalKeyDecoder decoder;
  runtime::Utf8ToCp437 utf8;
  for (std::uint8_t byte : text) {
    decoder.feed(byte);
    utf8.feed(byte);
  }
  decoder.flush();
  return 0;
}
