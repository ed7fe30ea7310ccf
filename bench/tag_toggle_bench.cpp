// What tagging costs the disk: 1,000 tag toggles of one file, as the file menu makes them,
// through the host's tagged-file list, with 258 other files tagged. Prints the renames the
// store made (each a whole, flushed write of the list) and the time they took.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/data.h"
#include "tests/testhost/test_host.h"

namespace {

constexpr int kToggles = 1000;
int tag_list_renames = 0;

host::TaggedFile tag(const std::string& name) {
  host::TaggedFile file{};
  name.copy(file.name, sizeof file.name - 1);
  host::set_tagged_area(file, 1);
  return file;
}

int tag_258(int, char**) {
  for (int i = 0; i < 258; ++i) host::tag_list_add(tag("HELD" + std::to_string(i) + ".ZIP"));
  return 0;
}

int toggle_1000(int, char**) {
  host::TaggedFile file = tag("TOGGLE.ZIP");
  for (int i = 0; i < kToggles; ++i) {
    if (host::tag_list_contains(file) == 1) {
      host::tag_list_remove(file);
    } else {
      host::tag_list_add(file);
    }
  }
  return 0;
}

}  // namespace

// Counts the renames over the tag list on their way to the C library.
extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  tag_list_renames += std::string_view(to).ends_with(".tag");
  return real(from, to);
}

int main() {
  testing_host::TestHost t;
  t.modules.add("TAG258", tag_258);
  t.modules.add("TOGGLE", toggle_1000);
  t.run("TAG258");
  tag_list_renames = 0;
  auto start = std::chrono::steady_clock::now();
  t.run("TOGGLE");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tag toggles: %d with 258 other tags held: %d renames of the tag list, %.2f s (%.2f ms per toggle)\n",
              kToggles, tag_list_renames, seconds, seconds * 1000 / kToggles);
  return 0;
}
