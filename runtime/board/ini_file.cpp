/*
 * Parses INI text into a flat list of entries in file order and answers lookups by scanning it.
 * Section and key names are upper-cased on the way in and again in each query, which is what makes
 * them match in any case. Where a key is repeated within a section, the first one counts.
 */
#include "runtime/board/ini_file.h"

#include "runtime/board/durable_file.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The carriage return goes too, so files with DOS line ends parse alike.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  std::string section;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = support::ascii_upper(trim(line.substr(1, line.size() - 2)));
      continue;
    }
    std::size_t equals = line.find('=');
    // Lines that are neither a section, a comment nor a setting are skipped without an error.
    if (equals == std::string_view::npos) continue;
    // Only the first equals sign splits, so "a = b=c" has the value "b=c". A semicolon after the
    // value stays part of it.
    ini.entries_.push_back({section, support::ascii_upper(trim(line.substr(0, equals))),
                            std::string(trim(line.substr(equals + 1)))});
  }
  return ini;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& path) {
  // Only a regular file: read_whole_file refuses a FIFO or a device without waiting on it.
  WholeFile text = read_whole_file(path);
  if (text.state != WholeFile::State::kRead) return std::nullopt;
  return parse(text.bytes);
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  std::string s = support::ascii_upper(section), k = support::ascii_upper(key);
  for (const Entry& e : entries_) {
    if (e.section == s && e.key == k) return e.value;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::find_any(std::string_view key) const {
  std::string k = support::ascii_upper(key);
  for (const Entry& e : entries_) {
    if (e.key == k) return e.value;
  }
  return std::nullopt;
}

std::map<std::string, std::string> IniFile::section(std::string_view section) const {
  std::map<std::string, std::string> keys;
  std::string s = support::ascii_upper(section);
  for (const Entry& e : entries_) {
    // emplace leaves an existing key alone, so a repeated key gives the same value here as in get.
    if (e.section == s) keys.emplace(e.key, e.value);
  }
  return keys;
}

}  // namespace runtime
