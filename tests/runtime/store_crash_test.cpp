// The users folder under a kill -9 at any moment, a full disk, and eight nodes of one caller:
// real processes (forked) doing their writes through the real store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/data.h"
#include "runtime/board/log_file.h"
#include "runtime/board/user_store.h"
#include "runtime/session/session.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

// Fixed, so that record_number builds the same bytes for the same number whenever it is called;
// whole_record relies on that.
const std::uint8_t kToday[3] = {24, 12, 26};

// The structure starts zeroed and at most size - 1 characters are copied, so a long name is cut
// and still ends in a zero byte.
host::TaggedFile tag(const std::string& name, std::uint16_t area = 1) {
  host::TaggedFile file{};
  name.copy(file.name, sizeof file.name - 1);
  host::set_tagged_area(file, area);
  return file;
}

// The upper bound is left out: from 0 to 201 gives 201 tags, T0 to T200.
std::vector<host::TaggedFile> numbered(const char* prefix, int from, int to) {
  std::vector<host::TaggedFile> tags;
  for (int i = from; i < to; ++i) tags.push_back(tag(prefix + std::to_string(i)));
  return tags;
}

// A tag file is compared as the plain bytes of its entries in list order, so a changed order
// counts as a difference too.
std::string bytes_of(const std::vector<host::TaggedFile>& tags) {
  return std::string(reinterpret_cast<const char*>(tags.data()), tags.size() * sizeof(host::TaggedFile));
}

std::vector<host::TaggedFile> with(std::vector<host::TaggedFile> tags, const std::vector<host::TaggedFile>& more) {
  tags.insert(tags.end(), more.begin(), more.end());
  return tags;
}

// A record whose every byte from 100 to 899 holds the low byte of the number at 900: a torn or
// mixed record shows.
runtime::UserRecord record_number(std::uint32_t n) {
  // For 258 the filler bytes are 2 and the number at 900 is 258, so records 256 apart share their
  // filler but still differ.
  runtime::UserRecord record = runtime::new_user_record("Jo", kToday);
  std::memset(record.data() + 100, static_cast<int>(n & 0xFF), 800);
  host::user_set32(record.data(), 900, n);
  return record;
}

// Reads the number at 900, builds the full record that belongs to it and compares every byte. If
// half the filler came from record 5 and half from record 6, no number at 900 could make it match.
// The size is checked first because the copy below relies on it.
bool whole_record(const std::string& bytes) {
  if (bytes.size() != host::kUserRecordSize) return false;
  runtime::UserRecord expected;
  std::memcpy(expected.data(), bytes.data(), bytes.size());
  return bytes == std::string(reinterpret_cast<const char*>(record_number(host::user_get32(expected.data(), 900)).data()),
                              host::kUserRecordSize);
}

// The path is captured by value, so the returned function stays usable after the caller's path is
// gone. A log object is made for each message.
runtime::StoreLog to_log(const fs::path& log) {
  return [log](const std::string& text) { runtime::LogFile(log, 1, "Tester").write(0, text); };
}

// Runs the body in a child process; returns the child's id. The body never returns.
template <typename Body>
pid_t fork_child(Body body) {
  // A body that does return ends in _exit(0), which skips exit handlers and stdio flushing, so the
  // child does not repeat output the parent had buffered before the fork.
  pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  return child;
}

// Folds both ways of ending into one number, as a shell does: an exit code stays as it is and a
// signal becomes 128 plus its number, so SIGKILL (9) gives 137.
int wait_child(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// set_up runs in the parent before each kill, loop in the child, and is_whole in the parent once
// the child is dead.
struct KillCase {
  const char* what;
  const char* file;
  std::function<void(const testing_host::TempBoard&)> set_up;
  std::function<void(runtime::UserStore&)> loop;                 // runs until killed
  std::function<bool(const testing_host::TempBoard&)> is_whole;  // the old file or a new one
};

TEST(StoreUnderKill, EveryFileIsTheOldOneOrTheNewOneAfterAKillAtAnyMoment) {
  // 201 held tags and the 58 added below make 259, the most a tag list takes, so the tagging case
  // fills the list without a refusal.
  const std::vector<host::TaggedFile> held = numbered("T", 0, 201);
  const host::TaggedFile middle = held[100];
  std::vector<host::TaggedFile> without_middle = held;
  without_middle.erase(without_middle.begin() + 100);
  const std::vector<host::TaggedFile> added = numbered("N", 0, 58);

  const KillCase cases[] = {
      {"untagging", "users/JO.tag",
       [&](const testing_host::TempBoard& b) { b.write("users/JO.tag", bytes_of(held)); },
       [&](runtime::UserStore& users) {
         runtime::TagList tags = users.tag_list("Jo");
         tags.load();
         // The middle tag goes back in at the end of the list. The file can therefore be in three
         // states: the original order, without the tag, or with the tag last.
         for (;;) {
           tags.remove(middle);
           tags.add(middle);
         }
       },
       [&](const testing_host::TempBoard& b) {
         std::string now = b.read("users/JO.tag");
         return now == bytes_of(held) || now == bytes_of(without_middle) || now == bytes_of(with(without_middle, {middle}));
       }},
      {"tagging", "users/JO.tag",
       [&](const testing_host::TempBoard& b) { b.write("users/JO.tag", bytes_of(numbered("T", 0, 201))); },
       [&](runtime::UserStore& users) {
         runtime::TagList tags = users.tag_list("Jo");
         tags.load();
         for (const host::TaggedFile& file : added) tags.add(file);
         // With the 58 tags in place, adding the last one again keeps the child busy until the
         // kill. The file must stay at the 259 entries, since is_whole accepts no duplicate.
         for (;;) tags.add(added.back());
       },
       [&](const testing_host::TempBoard& b) {
         std::string now = b.read("users/JO.tag");
         // Tags are added in order, so a whole file is the held list plus the first n new ones,
         // with n from 0 (killed before a write) to 58.
         for (std::size_t n = 0; n <= added.size(); ++n) {
           if (now == bytes_of(with(held, {added.begin(), added.begin() + static_cast<std::ptrdiff_t>(n)}))) return true;
         }
         return false;
       }},
      {"a user-record write", "users/JO.usr",
       [&](const testing_host::TempBoard& b) {
         runtime::UserRecord first = record_number(0);
         b.write("users/JO.usr", std::string(reinterpret_cast<const char*>(first.data()), first.size()));
       },
       [&](runtime::UserStore& users) {
         runtime::UserRecord record, base;
         // Exit code 3 differs from 128 + SIGKILL, so a failed load shows up in the parent's check
         // and does not pass as a kill.
         if (!users.load("Jo", record)) ::_exit(3);
         base = record;
         for (std::uint32_t n = 1;; ++n) {
           record = record_number(n);
           users.save("Jo", record, base);
         }
       },
       [&](const testing_host::TempBoard& b) { return whole_record(b.read("users/JO.usr")); }},
  };
  // A fixed seed repeats the same series of delays from run to run, though the moment at which the
  // child is hit still depends on scheduling.
  std::mt19937 random(10);
  for (const KillCase& c : cases) {
    testing_host::TempBoard board;
    runtime::UserStore users(board.path("users"), 1, to_log(board.path("quilmar.log")));
    int changed = 0;
    for (int round = 0; round < 200; ++round) {
      // Puts the starting file back, so a round does not build on what the last killed child left.
      c.set_up(board);
      std::string before = board.read(c.file);
      pid_t child = fork_child([&] { c.loop(users); });
      ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
      ::kill(child, SIGKILL);
      // Waiting first makes sure the child is gone before the file is read, and the value proves
      // that it died by the signal and did not end by itself.
      ASSERT_EQ(wait_child(child), 128 + SIGKILL) << c.what;
      ASSERT_TRUE(c.is_whole(board)) << c.what << ", round " << round;
      // Counted for the printed summary and not asserted: with a delay near 0 a child may be
      // killed before its first write.
      changed += board.read(c.file) != before;
    }
    std::printf("%s: 200 kills, %d after the file was replaced at least once\n", c.what, changed);
    // The store still works: no lock is left held by the killed processes.
    runtime::TagList tags = users.tag_list("Jo");
    tags.load();
    EXPECT_TRUE(tags.add(tag("AFTER.ZIP", 9))) << c.what;
    EXPECT_EQ(board.read("quilmar.log"), "") << c.what;  // every write it did finish went well
  }
}

struct FullDiskCase {
  const char* what;
  const char* file;
  std::function<void(const testing_host::TempBoard&)> set_up;
  rlim_t limit;  // below the new file's size, above the log's
  std::function<bool(runtime::UserStore&)> change;  // true when the change is kept in memory
  std::function<bool(runtime::UserStore&)> retry;   // true when the kept change is written now
};

TEST(StoreOnAFullDisk, AFailedWriteLeavesTheOldFileALogLineAndTheChangeForTheNextTry) {
  auto two_hundred = [](const testing_host::TempBoard& b) { b.write("users/JO.tag", bytes_of(numbered("T", 0, 200))); };
  // Declared outside the lambdas because retry needs what change left behind. Both run in the same
  // child, which works on its own copy of these variables; the parent's copies stay untouched.
  std::optional<runtime::TagList> tags;
  runtime::UserRecord record, base;
  const FullDiskCase cases[] = {
      {"a tag", "users/JO.tag", two_hundred, 200 * 15 + 5,
       [&](runtime::UserStore& users) {
         tags = users.tag_list("Jo");
         tags->load();
         // add has to report success although the write failed, because the tag is in the list and
         // waits for flush.
         return tags->add(tag("NEW.ZIP")) && tags->entries().size() == 201;
       },
       [&](runtime::UserStore&) { return tags->flush(); }},
      {"an untag", "users/JO.tag", two_hundred, 2000,
       [&](runtime::UserStore& users) {
         tags = users.tag_list("Jo");
         tags->load();
         tags->remove(tag("T7"));
         return tags->entries().size() == 199;
       },
       [&](runtime::UserStore&) { return tags->flush(); }},
      {"a user record", "users/JO.usr",
       [](const testing_host::TempBoard& b) {
         runtime::UserRecord first = record_number(0);
         b.write("users/JO.usr", std::string(reinterpret_cast<const char*>(first.data()), first.size()));
       },
       1000,
       [&](runtime::UserStore& users) {
         if (!users.load("Jo", record)) return false;
         base = record;
         record = record_number(1);
         // Unlike add, save reports the failed write as false; the caller's record must come
         // through unchanged so that it can be saved again.
         return !users.save("Jo", record, base) && record == record_number(1);
       },
       [&](runtime::UserStore& users) { return users.save("Jo", record, base); }},
  };
  for (const FullDiskCase& c : cases) {
    testing_host::TempBoard board;
    c.set_up(board);
    std::string before = board.read(c.file);
    // ready tells the parent that the change was tried, and go lets the child retry. Between the
    // two the child stands still, so the parent can inspect the old file and the log.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = fork_child([&] {
      runtime::UserStore users(board.path("users"), 1, to_log(board.path("quilmar.log")));
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as one on a full disk does
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      rlimit small = limit;
      // Just the soft limit is lowered. The hard limit stays, which lets an ordinary process raise
      // the soft one again for the retry.
      small.rlim_cur = c.limit;
      ::setrlimit(RLIMIT_FSIZE, &small);
      // Both limit calls enclose this step, so nothing but the change and its log line is written
      // under the small limit.
      char kept = c.change(users) ? 1 : 0;
      ::setrlimit(RLIMIT_FSIZE, &limit);  // the disk has room again
      if (::write(ready[1], &kept, 1) != 1 || ::read(go[0], &kept, 1) != 1) ::_exit(4);
      ::_exit(kept && c.retry(users) ? 0 : 5);
    });
    char kept = 0;
    ASSERT_EQ(::read(ready[0], &kept, 1), 1) << c.what;
    EXPECT_EQ(kept, 1) << c.what;
    EXPECT_EQ(board.read(c.file), before) << c.what;
    std::string log = board.read("quilmar.log");
    EXPECT_NE(log.find("not written: cannot write"), std::string::npos) << c.what << ": " << log;
    // This is the system's text for EFBIG, which shows that the file size limit caused the failure
    // and not some other error.
    EXPECT_NE(log.find("File too large"), std::string::npos) << c.what << ": " << log;
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    EXPECT_EQ(wait_child(child), 0) << c.what;
    EXPECT_NE(board.read(c.file), before) << c.what;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  }
}

// One caller on eight nodes at once, each a session of its own process: every node tags 30
// files of its own and untags 5 of them again.
int node_tagger(int, char**) {
  for (int i = 0; i < 30; ++i) {
    if (host::tag_list_add(tag("N" + std::to_string(host::node_number) + "F" + std::to_string(i))) != 1) return 1;
  }
  // The names are written in lower case here, so removal also has to match in any case. F0 to F4
  // go and F5 to F29 stay.
  for (int i = 0; i < 5; ++i) host::tag_list_remove(tag("n" + std::to_string(host::node_number) + "f" + std::to_string(i)));
  return 0;
}

TEST(StoreOnEightNodes, OneCallerTaggingOnEightNodesAtOnceKeepsEveryTag) {
  testing_host::TempBoard board;
  runtime::Board loaded = board.load();
  runtime::ModuleTable modules;
  modules.add("TAGGER", node_tagger);
  // Used as a starting gate: the children block in read until the last write end is closed, and
  // then read returns 0 for end of file. For that, each child must first close the write end it
  // inherited, or the gate would not open.
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> nodes;
  for (int node = 1; node <= 8; ++node) {
    nodes.push_back(fork_child([&] {
      char go;
      ::close(start[1]);
      if (::read(start[0], &go, 1) != 0) ::_exit(2);  // all start when the pipe closes
      runtime::ScriptedClock clock(testing_host::TestHost::kStartMs);
      // No keys and a drop time that is not reached, so the session ends when the module returns.
      runtime::ScriptedLine line(clock, {}, INT64_MAX);
      runtime::SessionSetup setup;
      setup.board = &loaded;
      setup.modules = &modules;
      setup.clock = &clock;
      setup.line = &line;
      setup.user_name = "Jo";
      setup.node = node;
      bool ran;
      {
        // The inner block destroys the session before _exit, which runs no destructors; whatever
        // the session does on closing would otherwise be skipped.
        runtime::Session session(std::move(setup));
        ran = session.run_module("TAGGER", {});
      }
      ::_exit(ran ? 0 : 1);
    }));
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t node : nodes) EXPECT_EQ(wait_child(node), 0);

  std::vector<std::string> kept;
  for (const host::TaggedFile& t : runtime::UserStore(board.path("users")).load_tags("Jo")) kept.push_back(t.name);
  // The nodes write in an order that changes from run to run, so both lists are sorted before they
  // are compared.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;
  // Eight nodes keep 25 tags each, 200 in total. Even before the untagging there are at most 240,
  // below the limit of 259, so a missing tag cannot be put down to a full list.
  for (int node = 1; node <= 8; ++node) {
    for (int i = 5; i < 30; ++i) expected.push_back("N" + std::to_string(node) + "F" + std::to_string(i));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(board.read("quilmar.log").find("not written"), std::string::npos) << board.read("quilmar.log");
}

}  // namespace
