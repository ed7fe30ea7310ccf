/*
 * Keeps entries under upper-cased names, so "Chat" and "CHAT" are one module, and searches them in
 * turn.
 */
#include "runtime/session/module_table.h"

#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"

namespace runtime {

// A name already present keeps its place and takes the new entry, so find never meets two.
void ModuleTable::add(std::string_view name, ModuleMain main) {
  std::string key = support::ascii_upper(name);
  for (auto& [existing, entry] : modules_) {
    if (existing == key) {
      entry = main;
      return;
    }
  }
  modules_.emplace_back(key, main);
}

ModuleMain ModuleTable::find(std::string_view name) const {
  std::string key = support::ascii_upper(name);
  for (const auto& [existing, entry] : modules_) {
    if (existing == key) return entry;
  }
  return nullptr;
}

}  // namespace runtime
