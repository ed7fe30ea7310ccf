/*
 * Ties the session's parts together and publishes the caller's surroundings in the host variables
 * that modules read. Construction makes the session current, sets those variables and then loads
 * the caller; destruction sends waiting output, drops the modules' frames, saves and logs.
 * Sessions may nest, each remembering the one before it, so they must end in reverse order.
 */
#include "runtime/session/session.h"

#include <ctime>

#include "host/data.h"
#include "runtime/session/bounded_text.h"
#include "runtime/session/host_texts.h"

namespace runtime {

namespace {

Session* g_current = nullptr;

void set_call_date(std::int64_t now_ms) {
  std::time_t seconds = static_cast<std::time_t>(now_ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  host::call_date[0] = static_cast<std::uint8_t>(local.tm_mday);
  host::call_date[1] = static_cast<std::uint8_t>(local.tm_mon + 1);
  // tm_year counts from 1900: 2026 gives 126, stored as 26.
  host::call_date[2] = static_cast<std::uint8_t>(local.tm_year % 100);
}

}  // namespace

Session::Session(SessionSetup setup)
    : setup_(std::move(setup)),
      files_(setup_),
      output_(*setup_.line, *setup_.clock, setup_.utf8),
      caller_(setup_, files_),
      limits_(setup_, output_, caller_),
      modules_(setup_, files_, limits_, caller_),
      input_(setup_, output_, limits_, modules_),
      download_(setup_, files_, output_, caller_, limits_, input_) {
  previous_ = g_current;
  g_current = this;
  std::string minutes_left;
  // Whole minutes, rounded toward zero: 150,000 ms left is logged as 2.
  if (setup_.ends_at_ms) minutes_left = ", " + std::to_string((*setup_.ends_at_ms - now_ms()) / 60'000) + " minutes left";
  files_.log("Session start" + minutes_left);
  set_host_variables();
  caller_.load();
  caller_.repair_current_area();
}

// Everything but the user record, which the caller's state puts there.
void Session::set_host_variables() {
  set_call_date(now_ms());
  host::node_number = static_cast<std::uint16_t>(setup_.node);
  copy_bounded(host::system_dir, sizeof host::system_dir, setup_.board->system_dir);
  copy_bounded(reinterpret_cast<char*>(host::host_config + host::kAddonDirOffset),
               sizeof host::host_config - host::kAddonDirOffset, setup_.board->addon_dir);
  // Modules tell a console session by the null here.
  host::remote_line = setup_.remote ? static_cast<void*>(setup_.line) : nullptr;
  host::language = setup_.board->language;
}

Session::~Session() {
  // Stopping the output only refuses new writes; a goodbye message gathered earlier still goes out
  // here.
  output_.flush();
  modules_.drop_all();
  caller_.save();
  files_.log("Session end: " + (limits_.ending() ? limits_.end_reason() : std::string(kEndQuit)));
  g_current = previous_;
}

Session& Session::current() { return *g_current; }

}  // namespace runtime
