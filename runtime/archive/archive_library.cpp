/*
 * Loads libarchive with dlopen and looks up the functions the readers call. The first call of
 * either public function runs load(), and its result, good or bad, is kept for the life of the
 * process, so a failure is not tried again.
 */
#include "runtime/archive/archive_library.h"

#include <dlfcn.h>

// The file name above is the one libarchive 3 is installed by.
static_assert(ARCHIVE_VERSION_NUMBER >= 3000000 && ARCHIVE_VERSION_NUMBER < 4000000);

namespace runtime {

namespace {

struct Loaded {
  ArchiveLibrary functions;
  // Set only after the last lookup has succeeded; until then some pointers may still be null.
  bool ok = false;
  std::string problem;
};

Loaded load() {
  Loaded loaded;
  // Never closed: its functions are in use until the process ends.
  void* handle = ::dlopen(kArchiveLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.problem = std::string("cannot load ") + kArchiveLibraryName + ": " + ::dlerror();
    return loaded;
  }
// Expanded once per function in the list. The return inside it leaves load() itself, so the first
// missing function ends the loading and is the one named in the problem.
#define QUILMAR_ARCHIVE_LOOKUP(name)                                                   \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!loaded.functions.name) {                                                        \
    loaded.problem = std::string(kArchiveLibraryName) + " lacks " #name;               \
    return loaded;                                                                     \
  }
  QUILMAR_ARCHIVE_FUNCTIONS(QUILMAR_ARCHIVE_LOOKUP)
#undef QUILMAR_ARCHIVE_LOOKUP
  loaded.ok = true;
  return loaded;
}

const Loaded& loaded() {
  // A local static is initialized once, even when several threads make the first call together.
  static const Loaded library = load();
  return library;
}

}  // namespace

const ArchiveLibrary* archive_library() {
  const Loaded& library = loaded();
  return library.ok ? &library.functions : nullptr;
}

const std::string& archive_library_problem() { return loaded().problem; }

}  // namespace runtime
