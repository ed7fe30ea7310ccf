// INI files as boards and door add-ons write them: [sections], key = value, ; comments.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class IniFile {
 public:
  /// Parses text; keys are found without regard to case.
  static IniFile parse(std::string_view text);
  /// Reads and parses a file; nullopt when it cannot be read.
  static std::optional<IniFile> load(const std::filesystem::path& path);
  /// The value of section.key ("" for keys before any section), nullopt when absent.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  /// The first value of a key in any section, in file order.
  std::optional<std::string> find_any(std::string_view key) const;
  /// Every key of a section with its value, in key order.
  std::map<std::string, std::string> section(std::string_view section) const;

 private:
  struct Entry {
    std::string section, key, value;  // section and key upper-cased
  };
  std::vector<Entry> entries_;
};

}  // namespace runtime
