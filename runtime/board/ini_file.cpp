#include "runtime/board/ini_file.h"

#include <fstream>
#include <sstream>

namespace runtime {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  std::string section;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = upper_ascii(trim(line.substr(1, line.size() - 2)));
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    ini.entries_.push_back({section, upper_ascii(trim(line.substr(0, equals))),
                            std::string(trim(line.substr(equals + 1)))});
  }
  return ini;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& path) {
  // Only a regular file: a FIFO would wait for a writer, a device might never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  std::string s = upper_ascii(section), k = upper_ascii(key);
  for (const Entry& e : entries_) {
    if (e.section == s && e.key == k) return e.value;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::find_any(std::string_view key) const {
  std::string k = upper_ascii(key);
  for (const Entry& e : entries_) {
    if (e.key == k) return e.value;
  }
  return std::nullopt;
}

std::map<std::string, std::string> IniFile::section(std::string_view section) const {
  std::map<std::string, std::string> keys;
  std::string s = upper_ascii(section);
  for (const Entry& e : entries_) {
    if (e.section == s) keys.emplace(e.key, e.value);
  }
  return keys;
}

}  // namespace runtime
