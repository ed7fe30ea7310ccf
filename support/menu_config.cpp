#include "support/menu_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/menu_texts.h"

namespace support {

namespace {

// Reads one line into a field of `size` bytes, as fgets does. A line that fills the field
// exactly is read whole with its line end; only a longer one leaves its rest for the next read.
bool read_line(host::HostFile* file, char* field, int size) {
  if (!host::file_gets(field, size, file)) return false;
  std::size_t length = std::strlen(field);
  if (length == static_cast<std::size_t>(size - 1) && field[length - 1] != '\n') {
    int next = host::file_getc(file);
    if (next != '\n' && next != -1) host::file_seek(file, -1, SEEK_CUR);
  }
  return true;
}

}  // namespace

FileMenuConfig default_file_menu_config(host::Language language) {
  FileMenuConfig config{};
  static constexpr std::int16_t kColors[kColorLines] = {
      0x07, 0x1F, 0x03, 0x0B, 0x0F, 0x0B, 0x07, 0x0E, 0x07, 0x0E, 0x0A, 0x0B,
      0x0D, 0x07, 0x07, 0x03, 0x08, 0x0C, 0x1E, 0x07, 0x0F, 0x07, 0x0F};
  std::memcpy(config.colors, kColors, sizeof kColors);
  for (int i = 0; i < kLabelLines; ++i) std::strcpy(config.labels[i], menu_texts(language).labels[i]);
  return config;
}

host::HostFile* open_file_menu_config(char (&path)[160]) {
  std::snprintf(path, sizeof path, "%sQUILMAR.INI", host::addon_dir());
  return host::file_open(path, "rt");
}

void read_file_menu_config(host::HostFile* file, FileMenuConfig& config) {
  char line[85];  // a colour line: at most 84 characters
  for (int i = 0; i < kColorLines; ++i) {
    if (!read_line(file, line, sizeof line)) return;
    config.colors[i] = static_cast<std::int16_t>(std::strtol(line, nullptr, 10));
  }
  for (int i = 0; i < kLabelLines; ++i) {
    char label[kLabelSize];
    if (!read_line(file, label, sizeof label)) return;
    if (char* end = std::strchr(label, '\n')) *end = '\0';
    std::memcpy(config.labels[i], label, sizeof label);
  }
}

}  // namespace support
