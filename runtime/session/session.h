// One caller on one node: the owner of the parts behind every host service while modules run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/session/board_files.h"
#include "runtime/session/caller_input.h"
#include "runtime/session/caller_state.h"
#include "runtime/session/line_output.h"
#include "runtime/session/module_stack.h"
#include "runtime/session/session_limits.h"
#include "runtime/session/session_setup.h"
#include "runtime/session/tagged_download.h"

namespace runtime {

class Session {
 public:
  /// Loads the caller and sets the host's variables; the session is current() until it ends.
  explicit Session(SessionSetup setup);
  /// Ends every module's frame, saves the caller and logs why the session ended.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The session the host services act on. REQUIRES: one exists.
  static Session& current();

  /// Runs a module by name and returns when it ends; false when no module has the name.
  /// Throws SessionEnded when the session ends meanwhile.
  bool run_module(std::string_view name, const std::vector<std::string>& args) { return modules_.run(name, args); }

  std::int64_t now_ms() const { return setup_.clock->now_ms(); }
  BoardFiles& files() { return files_; }
  LineOutput& output() { return output_; }
  CallerState& caller() { return caller_; }
  SessionLimits& limits() { return limits_; }
  ModuleStack& modules() { return modules_; }
  CallerInput& input() { return input_; }
  TaggedDownload& download() { return download_; }

 private:
  void set_host_variables();

  // Each part is made after the parts it uses.
  SessionSetup setup_;
  BoardFiles files_;
  LineOutput output_;
  CallerState caller_;
  SessionLimits limits_;
  ModuleStack modules_;
  CallerInput input_;
  TaggedDownload download_;
  Session* previous_ = nullptr;
};

}  // namespace runtime
