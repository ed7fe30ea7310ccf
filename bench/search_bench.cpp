// The searches on generated boards, through the real program headless, beside the work no
// search can avoid, measured by the same means in the same run: processor time (user and
// system) of each child process, the median of several runs (a search and its floor taken in
// turn), and its peak memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/board_generator.h"

namespace {

namespace fs = std::filesystem;

struct Cost {
  double cpu_s = 0;   ///< user and system time
  long max_rss_kb = 0;
};

Cost operator+(Cost a, Cost b) { return {a.cpu_s + b.cpu_s, std::max(a.max_rss_kb, b.max_rss_kb)}; }

// Runs a program to its end, its output to `out` (or nowhere); what it cost. With `typed`, its
// input is a pipe that brings those bytes and stays open until the program ends, as a
// caller's line does.
Cost run(const std::vector<std::string>& args, const std::string& out = "/dev/null", const std::string& typed = "") {
  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0) std::exit(1);
  pid_t pid = ::fork();
  if (pid == 0) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(typed.empty() ? null : input[0], 0);
    ::dup2(fd, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  if (::write(input[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) std::exit(1);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::close(input[1]);
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)) {
    std::fprintf(stderr, "search_bench: %s failed\n", args[0].c_str());
    std::exit(1);
  }
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// The median of measurements of one job (the peak memory is the largest seen).
Cost median_of(std::vector<Cost> costs) {
  std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.cpu_s < b.cpu_s; });
  Cost m = costs[costs.size() / 2];
  for (const Cost& c : costs) m.max_rss_kb = std::max(m.max_rss_kb, c.max_rss_kb);
  return m;
}

Cost median(int runs, const std::function<Cost()>& job) {
  std::vector<Cost> costs;
  for (int i = 0; i < runs; ++i) costs.push_back(job());
  return median_of(std::move(costs));
}

// The medians of two jobs run in turn, so that both meet the machine in the same state: the
// load of a shared machine changes from one second to the next. Jobs of a few milliseconds are
// run as many more times as half a second of them takes (at most 201), as five runs of them
// move with every stall of the machine.
std::pair<Cost, Cost> paired_medians(int runs, const std::function<Cost()>& first, const std::function<Cost()>& second) {
  constexpr double kMeasuredSeconds = 0.5;
  constexpr int kMostRuns = 201;
  std::vector<Cost> firsts, seconds;
  double spent = 0;
  for (int i = 0; i < runs || (spent < kMeasuredSeconds && i < kMostRuns); ++i) {
    firsts.push_back(first());
    seconds.push_back(second());
    spent += firsts.back().cpu_s + seconds.back().cpu_s;
  }
  return {median_of(std::move(firsts)), median_of(std::move(seconds))};
}

struct Board {
  fs::path dir;
  bench::BoardShape shape;
  std::vector<std::string> listings, folders;
};

Board make_board(const fs::path& dir, bench::BoardShape shape) {
  Board board{dir, shape, {}, {}};
  // Made in a child of its own: a child started later inherits this program's peak memory.
  if (!fs::exists(dir / "board.ini")) {
    pid_t pid = ::fork();
    if (pid == 0) {
      std::string error;
      if (bench::generate_board(dir, shape, error)) ::_exit(0);
      std::fprintf(stderr, "search_bench: %s\n", error.c_str());
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  }
  for (int i = 1; i <= shape.areas; ++i) {
    board.listings.push_back(bench::area_listing(dir, shape, i).string());
    board.folders.push_back(bench::area_folder(dir, shape, i).string());
  }
  return board;
}

struct Programs {
  std::string quilmar, literal;
};

// One search headless: the keys typed at its input field, the result listing left on the board.
Cost search(const std::string& program, const Board& board, const char* module, const char* keys) {
  return run({program, "--board", board.dir.string(), "--user", bench::kBenchCaller, "--keys", keys, "--module", module});
}

// One search as a door whose line is standard input and output: the keys come over a pipe.
Cost search_on_a_line(const std::string& program, const Board& board, const char* module, const char* typed) {
  return run({program, "--board", board.dir.string(), "--user", bench::kBenchCaller, "--module", module}, "/dev/null",
             typed);
}

fs::path result_of(const Board& board) { return board.dir / "c/quilmar.1"; }

// Kept apart to be compared by cmp: read here, a large result would stay in this program's
// memory, which every child started later inherits.
fs::path keep_result(const Board& board, const fs::path& scratch) {
  fs::path kept = scratch / "result.kept";
  fs::copy_file(result_of(board), kept, fs::copy_options::overwrite_existing);
  return kept;
}

bool same_files(const fs::path& a, const fs::path& b) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execlp("cmp", "cmp", "-s", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct SearchKind {
  const char* label;
  const char* module;
  const char* keys;
  const char* typed;  ///< the keys as the line brings them
  std::function<Cost(const Board&)> floor;
  const char* floor_label;
};

Cost read_listings(const Board& b) { return run(with({"cat"}, b.listings)); }
std::string file_index(const Board& b) { return (b.dir / "c/system/FILESIDX.PB").string(); }

std::vector<SearchKind> search_kinds(const fs::path& scratch) {
  return {
      {"new files since 01.01.90", "__QMAR_N", " 010190\\r", " 010190\r",
       [=](const Board& b) {
         return read_listings(b) + run(with({"find"}, with(b.folders, {"-type", "f", "-printf", "%T@ %s\\n"})));
       },
       "cat listings + find with a stat per file"},
      {"keyword MODEM", "__QMAR_S", "modem\\r", "modem\r",
       [=](const Board& b) { return run(with({"grep", "-h", "-F", "-i", "MODEM"}, b.listings), (scratch / "grep.out").string()); },
       "grep -F -i writing its lines"},
      {"mask *.ZIP", "__QMAR_F", "*.zip\\r", "*.zip\r",
       [=](const Board& b) { return read_listings(b) + run({"cat", file_index(b)}); }, "cat listings + cat FILESIDX.PB"},
  };
}

void measure_searches(const char* title, const Board& board, const Programs& programs, int runs, const fs::path& scratch,
                      bool with_literal) {
  std::printf("\n%s (%d areas, %d files)\n", title, board.shape.areas, board.shape.files);
  std::printf("  %-26s %9s %9s %7s %9s %9s %11s%s\n", "search", "search s", "floor s", "ratio", "peak MB", "line MB", "result KB",
              with_literal ? "  literal s  same bytes" : "");
  double mask_floor_s = 0;
  const std::vector<SearchKind> kinds = search_kinds(scratch);
  for (const SearchKind& kind : kinds) {
    search(programs.quilmar, board, kind.module, kind.keys);  // warm the page cache
    const auto [found, floor] = paired_medians(
        runs, [&] { return search(programs.quilmar, board, kind.module, kind.keys); }, [&] { return kind.floor(board); });
    fs::path result = keep_result(board, scratch);
    mask_floor_s = floor.cpu_s;  // the mask search comes last
    Cost on_a_line = search_on_a_line(programs.quilmar, board, kind.module, kind.typed);
    std::printf("  %-26s %9.4f %9.4f %7.2f %9.1f %9.1f %11ju", kind.label, found.cpu_s, floor.cpu_s, found.cpu_s / floor.cpu_s,
                static_cast<double>(found.max_rss_kb) / 1024, static_cast<double>(on_a_line.max_rss_kb) / 1024,
                fs::file_size(result) / 1024);
    if (with_literal) {
      Cost literal = search(programs.literal, board, kind.module, kind.keys);
      std::printf("  %9.4f  %s", literal.cpu_s, same_files(result_of(board), result) ? "yes" : "NO");
    }
    std::printf("\n");
  }
  // The same reading done by one process, which starts once where the floor's two commands
  // start twice: the stricter floor.
  const SearchKind& mask = kinds.back();
  const auto [masked, one_cat] = paired_medians(
      runs, [&] { return search(programs.quilmar, board, mask.module, mask.keys); },
      [&] { return run(with({"cat"}, with(board.listings, {file_index(board)}))); });
  std::printf("  %s beside one cat of the listings and FILESIDX.PB together: %.4f s, ratio %.2f\n", mask.label, one_cat.cpu_s,
              masked.cpu_s / one_cat.cpu_s);
  // What every search pays before and after its work: the session's start and end.
  Cost left_at_once = median(runs, [&] { return search(programs.quilmar, board, "__QMAR_F", "\\r"); });
  std::printf("  a search left at once (start and end alone) %9.4f s, %.2f of the mask search's floor\n", left_at_once.cpu_s,
              left_at_once.cpu_s / mask_floor_s);
  for (const SearchKind& kind : kinds) std::printf("  floor of %s: %s\n", kind.label, kind.floor_label);
}

// The file menu on one area, paged forward `pages` times; processor time per page over the
// start alone.
void measure_browser(const char* title, const Board& board, const Programs& programs, int runs, int area, int pages) {
  auto browse = [&](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "\\e[C";
    return run({programs.quilmar, "--board", board.dir.string(), "--user", bench::kBenchCaller, "--keys", keys,
                std::to_string(area)});
  };
  browse(pages);
  const auto [start, paged] = paired_medians(runs, [&] { return browse(0); }, [&] { return browse(pages); });
  std::printf("  %-34s start %7.3f s, %7.3f ms per page (%d pages), peak %6.1f MB\n", title, start.cpu_s,
              1000 * (paged.cpu_s - start.cpu_s) / pages, pages, static_cast<double>(paged.max_rss_kb) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  Programs programs{QUILMAR_BIN, QUILMAR_LITERAL_BIN};
  fs::path work = fs::temp_directory_path() / "quilmar-bench";
  int runs = 5;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--work" && i + 1 < argc) work = argv[++i];
    else if (arg == "--quilmar" && i + 1 < argc) programs.quilmar = argv[++i];
    else if (arg == "--literal" && i + 1 < argc) programs.literal = argv[++i];
    else if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--smoke") smoke = true, runs = 1;
    else {
      std::fprintf(stderr, "usage: search_bench [--work DIR] [--runs N] [--smoke] [--quilmar PATH] [--literal PATH]\n"
                           "  boards are made under DIR (default $TMPDIR/quilmar-bench) once and kept\n");
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int scale = smoke ? 100 : 1;
  fs::create_directories(work);
  auto board = [&](const char* name, int areas, int files, bool lower = false) {
    return make_board(work / (std::string(name) + (smoke ? "-smoke" : "")),
                      bench::BoardShape{std::max(1, areas / scale), files / scale, lower, 1994});
  };
  Board standard = board("standard", 1000, 200'000);
  std::printf("peak memory of a child that runs true (what every figure below includes): %.1f MB\n",
              static_cast<double>(run({"true"}).max_rss_kb) / 1024);
  Board single = board("single", 1, 10'000);
  measure_searches("default board", standard, programs, runs, work, false);
  measure_searches("one area", single, programs, runs, work, false);
  measure_searches("smaller board, with the literal scan", board("smaller", 100, 10'000), programs, 1, work, true);
  measure_searches("one area of 2,000 files, with the literal scan", board("growth-2000", 1, 2000), programs, 1, work, true);

  std::printf("\ngrowth in one area (processor time, s)\n  %-8s", "files");
  std::vector<int> sizes{2000, 4000, 6000, 8000, 10000};
  std::vector<std::vector<double>> times(3);
  for (int size : sizes) {
    Board grown = board(("growth-" + std::to_string(size)).c_str(), 1, size);
    std::printf(" %8d", grown.shape.files);
    auto kinds = search_kinds(work);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      search(programs.quilmar, grown, kinds[k].module, kinds[k].keys);
      times[k].push_back(median(runs, [&] { return search(programs.quilmar, grown, kinds[k].module, kinds[k].keys); }).cpu_s);
    }
  }
  std::printf("\n");
  auto kinds = search_kinds(work);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    std::printf("  %-8.8s", kinds[k].module);
    for (double t : times[k]) std::printf(" %8.3f", t);
    std::printf("   x%.2f for x5 files\n", times[k].back() / times[k].front());
  }

  std::printf("\nbrowser (the file menu on one area, Right pressed again and again)\n");
  Board lower_single = board("single-lower", 1, 10'000, true);
  measure_browser("one area, upper-case names", single, programs, runs, 2, smoke ? 3 : 300);
  measure_browser("one area, lower-case names", lower_single, programs, runs, 2, smoke ? 3 : 300);
  measure_browser("default board, area 2", standard, programs, runs, 2, smoke ? 2 : 10);
  return 0;
}
