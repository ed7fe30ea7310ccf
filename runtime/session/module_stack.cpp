/*
 * Runs modules as nested calls and ties what each acquires to a frame of its own. Running a module
 * pushes a frame, and hooks, files and searches are then recorded in the topmost one until the
 * module returns or throws. File opens and search starts first let the session limits act, which
 * may throw SessionEnded through the running modules. The host's frame lies beneath them all, so
 * there is a top frame until drop_all empties the stack.
 */
#include "runtime/session/module_stack.h"

#include <algorithm>

#include "support/ascii_case.h"

namespace runtime {

ModuleStack::ModuleStack(const SessionSetup& setup, BoardFiles& files, SessionLimits& limits, CallerState& caller)
    : setup_(setup), files_(files), limits_(limits), caller_(caller) {
  frames_.push_back({"HOST", {}, {}, {}});
}

bool ModuleStack::run(std::string_view name, const std::vector<std::string>& args) {
  ModuleMain main = setup_.modules->find(name);
  if (!main) {
    files_.log("Module " + std::string(name) + " not found");
    return false;
  }
  limits_.end_if_time_is_up();  // a caller with no time left starts nothing more
  if (limits_.ending()) throw SessionEnded{};
  std::vector<std::string> strings{std::string(name)};
  strings.insert(strings.end(), args.begin(), args.end());
  // These pointers reach into strings, which must not grow or be changed in size from here on; the
  // closing null follows main's convention for argv.
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  frames_.push_back({support::ascii_upper(name), {}, {}, {}});
  auto end_frame = [this] {
    drop_frame(frames_.back());
    frames_.pop_back();
    caller_.save();
  };
  try {
    main(static_cast<int>(strings.size()), argv.data());
  } catch (const ModuleLeave&) {
  } catch (...) {
    // SessionEnded comes through here too: each nested run drops its own frame before passing it
    // on.
    end_frame();
    throw;
  }
  end_frame();
  // A module that ended because the session ends leaves none behind it to go on.
  if (limits_.ending()) throw SessionEnded{};
  return true;
}

void ModuleStack::drop_all() {
  while (!frames_.empty()) {
    drop_frame(frames_.back());
    frames_.pop_back();
  }
}

// The frame itself stays; the caller pops it.
void ModuleStack::drop_frame(Frame& frame) {
  frame.hooks.clear();
  frame.files.clear();
  for (std::uint32_t id : frame.searches) searches_.end(id);
  frame.searches.clear();
}

// The same kind and handler installed again only takes the new data, so a hook is never listed
// twice in a frame.
void ModuleStack::install_hook(int kind, host::KeyHook handler, void* data) {
  for (Hook& hook : frames_.back().hooks) {
    if (hook.kind == kind && hook.handler == handler) {
      hook.data = data;
      return;
    }
  }
  frames_.back().hooks.push_back({kind, handler, data});
}

void ModuleStack::remove_hook(int kind, host::KeyHook handler) {
  std::erase_if(frames_.back().hooks,
                [&](const Hook& h) { return h.kind == kind && h.handler == handler; });
}

host::HostFile* ModuleStack::open_file(const char* path, const char* mode) {
  limits_.during_work();
  auto file = files_.open(path, mode);
  if (!file) return nullptr;
  auto& files = frames_.back().files;
  files.push_back(std::make_unique<host::HostFile>(host::HostFile{std::move(file)}));
  return files.back().get();
}

// Looks through every frame, since a module may be handed a file that one below it opened. The
// flush comes before the erase, which destroys the file and leaves the pointer invalid.
int ModuleStack::close_file(host::HostFile* file) {
  for (Frame& frame : frames_) {
    auto found = std::find_if(frame.files.begin(), frame.files.end(),
                              [&](const auto& f) { return f.get() == file; });
    if (found != frame.files.end()) {
      int flushed = (*found)->file->flush();
      frame.files.erase(found);
      return flushed == 0 ? 0 : -1;
    }
  }
  return -1;
}

int ModuleStack::find_first(const char* pattern, host::FindData* found, int attributes) {
  limits_.during_work();
  auto id = searches_.begin(pattern, attributes, setup_.board->drives, found);
  if (!id) return -1;
  frames_.back().searches.push_back(*id);
  return 0;
}

int ModuleStack::find_next(host::FindData* found) { return searches_.next(found) ? 0 : -1; }

}  // namespace runtime
