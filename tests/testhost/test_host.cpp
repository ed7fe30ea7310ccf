/*
 * Runs modules against a scratch board with scripted time, keys and carrier. type(), press_local()
 * and the public fields prepare a run; run() then loads the board, builds line, keyboard and
 * session around the one clock, and gathers output and screen until the next run replaces them.
 * When on_key is set, a wrapper around the scripted line reports each key.
 */
#include "tests/testhost/test_host.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "tools/board/board_setup.h"

namespace testing_host {

namespace fs = std::filesystem;

namespace {

// The scripted line, telling its watcher as the first byte of each key is read.
class WatchedLine : public runtime::Line {
 public:
  // `keys` must be the list `line` plays from, since key boundaries are found by counting the
  // bytes read against it.
  WatchedLine(runtime::ScriptedLine& line, const std::vector<runtime::ScriptedLine::Key>& keys,
              std::function<void()> on_key)
      : line_(line), keys_(keys), on_key_(std::move(on_key)) {}
  void write(std::string_view bytes) override { line_.write(bytes); }
  std::optional<std::uint8_t> read_byte() override {
    auto byte = line_.read_byte();
    if (!byte) return byte;
    // Zero means this byte opens a key. For a key of 3 bytes the watcher is called once, then the
    // count goes 3, 2, 1, 0 and the next byte opens the next key.
    if (left_in_key_ == 0) {
      on_key_();
      left_in_key_ = keys_[next_key_++].bytes.size();
    }
    --left_in_key_;
    return byte;
  }
  bool carrier() override { return line_.carrier(); }
  std::optional<std::int64_t> ready_at_ms() const override { return line_.ready_at_ms(); }

 private:
  runtime::ScriptedLine& line_;
  const std::vector<runtime::ScriptedLine::Key>& keys_;
  std::function<void()> on_key_;
  std::size_t next_key_ = 0;
  std::size_t left_in_key_ = 0;
};

}  // namespace

TempBoard::TempBoard(host::Language language) {
  std::string pattern = (fs::temp_directory_path() / "quilmar-test-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so `pattern` holds the real name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  std::string error;
  if (!tools::init_board(dir_, language, error)) throw std::runtime_error(error);
}

TempBoard::~TempBoard() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

runtime::Board TempBoard::load() const {
  std::string error;
  auto board = runtime::load_board(dir_, error);
  if (!board) throw std::runtime_error(error);
  return *board;
}

void TempBoard::write(const std::string& relative, const std::string& bytes) const {
  fs::create_directories(path(relative).parent_path());
  std::ofstream out(path(relative), std::ios::binary);
  out << bytes;
}

std::string TempBoard::read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string, so log() is empty before anything is
  // logged.
  std::ifstream in(path(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string random_bytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::mt19937 generator(seed);
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

TestHost::TestHost(host::Language language) : board(language) {}

// Times count from the start, not from the previous call: with the defaults, three keys come at
// 500, 1000 and 1500 ms. Further calls append, and run() does not clear the list.
void TestHost::type(const std::string& keys, std::int64_t at_ms, std::int64_t every_ms) {
  for (const std::string& key : runtime::parse_key_script(keys)) {
    keys_.push_back({kStartMs + at_ms, key});
    at_ms += every_ms;
  }
}

void TestHost::press_local(std::uint16_t code, std::int64_t at_ms) {
  local_keys_.push_back({kStartMs + at_ms, code});
}

bool TestHost::run(const std::string& module, const std::vector<std::string>& args) {
  // Loaded anew for each run, so files written to the board since the last one take effect.
  runtime::Board loaded = board.load();
  output_.clear();
  bytes_sent_ = 0;
  // Until this first happens screen_ is empty, so screen() may only be called after a run.
  screen_.emplace();
  runtime::ScriptedLine scripted(clock, keys_, drop_at_ms_, [this](std::string_view bytes) {
    if (keep_output) output_.append(bytes);
    bytes_sent_ += bytes.size();
    if (render) screen_->feed(bytes);
  });
  WatchedLine watched(scripted, keys_, [this] { on_key(*screen_, bytes_sent_); });
  runtime::ScriptedKeyboard keyboard(clock, local_keys_);
  runtime::SessionSetup setup;
  setup.board = &loaded;
  setup.modules = &modules;
  setup.clock = &clock;
  setup.line = on_key ? static_cast<runtime::Line*>(&watched) : &scripted;
  setup.remote = remote;
  setup.keyboard = &keyboard;
  setup.user_name = user_name;
  setup.node = node;
  if (time_left_ms) setup.ends_at_ms = kStartMs + *time_left_ms;
  setup.line_speed = line_speed;
  bool found = false;
  {
    // The session ends with this inner block, while the board, line and keyboard it points to
    // still exist.
    runtime::Session session(std::move(setup));
    try {
      found = session.run_module(module, args);
    } catch (const runtime::SessionEnded&) {
      // The session can end by exception from inside a module, which means that the module was
      // found.
      found = true;
    }
  }
  return found;
}

std::string TestHost::log() const { return board.read("quilmar.log"); }

}  // namespace testing_host
