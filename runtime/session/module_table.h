// The modules a host knows by name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

/// A module's entry: main(argc, argv); the host ignores what it returns.
using ModuleMain = int (*)(int argc, char** argv);

class ModuleTable {
 public:
  /// Adds or replaces a module; names are matched without regard to case.
  void add(std::string_view name, ModuleMain main);
  /// The module of that name, null when there is none.
  ModuleMain find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, ModuleMain>> modules_;
};

}  // namespace runtime
