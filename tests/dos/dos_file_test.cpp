#include "runtime/dos/dos_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dos/temp_tree.h"

namespace runtime {
namespace {

using Lines = std::vector<std::string>;

class DosFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<DosFile> open_with(std::string_view content, std::string_view mode) {
    return DosFile::open(tree.file("data", content), mode);
  }

  std::string read_back() const {
    std::ifstream in(tree.root() / "data", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  runtime_test::TempTree tree;
};

Lines all_lines(DosFile& file, int size) {
  Lines lines;
  std::vector<char> buffer(size);
  while (file.gets(buffer.data(), size) != nullptr) lines.emplace_back(buffer.data());
  return lines;
}

std::string all_bytes(DosFile& file) {
  std::string bytes;
  for (int c; (c = file.getc()) >= 0;) bytes += static_cast<char>(c);
  return bytes;
}

struct TextCase {
  std::string_view name;
  std::string content;
  Lines text_lines;
};

const TextCase kTextCases[] = {
    {"crlf", "one\r\ntwo\r\n", {"one\n", "two\n"}},
    {"lone cr stays", "a\rb\r\n\r", {"a\rb\n", "\r"}},
    {"cr cr lf", "a\r\r\nb", {"a\r\n", "b"}},
    {"ctrl-z ends", "one\r\ntw\x1Ao\r\nthree\r\n", {"one\n", "tw"}},
    {"ctrl-z after cr", "x\r\x1Ay\n", {"x\r"}},
    {"nul reads as blank", std::string("a\0b\r\n", 5), {"a b\n"}},
    {"last line without end", "one\r\nlast", {"one\n", "last"}},
    {"line longer than buffer", "0123456789AB\r\nC\r\n", {"0123456", "789AB\n", "C\n"}},
    {"lf only", "a\nb\n", {"a\n", "b\n"}},
    {"empty", "", {}},
};

TEST_F(DosFileTest, TextModeReadsLinesAsDos) {
  for (const TextCase& c : kTextCases) {
    for (std::string_view mode : {"rt", "r", "r+t"}) {
      auto file = open_with(c.content, mode);
      ASSERT_TRUE(file) << c.name;
      EXPECT_TRUE(file->text_mode());
      EXPECT_EQ(all_lines(*file, 8), c.text_lines) << c.name << " " << mode;
    }
  }
}

TEST_F(DosFileTest, TextModeGetcAndReadAgreeWithGets) {
  for (const TextCase& c : kTextCases) {
    std::string joined;
    for (const std::string& line : c.text_lines) joined += line;
    auto file = open_with(c.content, "rt");
    EXPECT_EQ(all_bytes(*file), joined) << c.name;
    EXPECT_EQ(file->getc(), -1) << c.name;

    file->rewind();
    std::string bytes(joined.size() + 4, '?');
    EXPECT_EQ(file->read(bytes.data(), 1, bytes.size()), joined.size()) << c.name;
    EXPECT_EQ(bytes.substr(0, joined.size()), joined) << c.name;
  }
}

// A file opened only for reading is read in blocks of its own: over many blocks, with line
// ends, lone CRs, NULs and long lines falling across their edges, it reads as one opened for
// update, which is not, and tell and seek agree with it.
TEST_F(DosFileTest, AReadOnlyTextFileReadsAsAnUpdateOneAcrossItsBlocks) {
  std::string content;
  for (int i = 0; content.size() < 300'000; ++i) {
    content += std::string(i % 97, 'a' + i % 26);
    content += i % 5 == 0 ? "\r" : i % 7 == 0 ? std::string(1, '\0') : "";
    content += i % 3 == 0 ? "\n" : "\r\n";
  }
  content += "\r\x1a" "after";
  for (int size : {8, 250, 100'000}) {
    auto read_only = open_with(content, "rt");
    auto update = DosFile::open(tree.root() / "data", "r+t");
    ASSERT_TRUE(read_only && update);
    std::vector<char> a(size), b(size);
    for (int line = 0;; ++line) {
      char* got_a = read_only->gets(a.data(), size);
      char* got_b = update->gets(b.data(), size);
      ASSERT_EQ(got_a == nullptr, got_b == nullptr) << size << " " << line;
      if (!got_a) break;
      ASSERT_STREQ(a.data(), b.data()) << size << " " << line;
      ASSERT_EQ(read_only->tell(), update->tell()) << size << " " << line;
      if (line == 1000) {
        ASSERT_EQ(read_only->seek(-3, SEEK_CUR), 0);
        ASSERT_EQ(update->seek(-3, SEEK_CUR), 0);
        ASSERT_EQ(read_only->getc(), update->getc());
      }
    }
  }
}

// Random text heavy in the bytes text mode translates, with a Ctrl-Z at each byte by the odds
// given in a million (0: the text runs to the end of the file).
std::string random_text(std::mt19937& random, std::size_t length, int ctrl_z_per_million) {
  static constexpr std::string_view kBytes("\r\r\r\r\r\r\n\n\n\n\0\0\0\t\x7f\xe4", 16);
  std::uniform_int_distribution<int> pick(0, 39), odds(0, 999'999);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    int choice = pick(random);
    if (odds(random) < ctrl_z_per_million) text += '\x1a';
    else text += choice < static_cast<int>(kBytes.size()) ? kBytes[choice] : static_cast<char>('a' + choice);
  }
  return text;
}

std::string read_in_chunks(DosFile& file, std::size_t chunk) {
  std::string text, buffer(chunk, '?');
  for (std::size_t got; (got = file.read(buffer.data(), 1, chunk)) > 0;) text.append(buffer, 0, got);
  return text;
}

// Bulk text reads translate in runs: whatever the chunk, they read what getc reads byte by byte.
TEST_F(DosFileTest, TextReadsInChunksAsGetcReadsByteByByte) {
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    std::string content = random_text(random, 150'000 + random() % 70'000, round % 3 == 2 ? 200 : 0);
    // The first read block ends at 65536 bytes: a line end, a lone CR or Ctrl-Z across its edge.
    if (round % 3 == 0) content.replace(65'535, 2, "\r\n");
    if (round % 3 == 1) content.replace(65'535, 2, round % 2 ? "\r\x1a" : "\ra");
    if (round % 4 == 3) content += '\r';  // a CR as the last byte of the file
    auto reference = open_with(content, "rt");
    const std::string expected = all_bytes(*reference);
    for (std::size_t chunk : {1, 2, 3, 17, 4096, 65535, 65536, 65537, 300'000}) {
      auto file = DosFile::open(tree.root() / "data", "rt");
      ASSERT_EQ(read_in_chunks(*file, chunk), expected) << round << " " << chunk;
      EXPECT_EQ(file->getc(), -1) << round << " " << chunk;
    }
    auto items = DosFile::open(tree.root() / "data", "rt");
    std::string whole(expected.size() + 8, '?');
    EXPECT_EQ(items->read(whole.data(), 5, whole.size() / 5), expected.size() / 5) << round;
    EXPECT_EQ(whole.substr(0, expected.size() / 5 * 5), expected.substr(0, expected.size() / 5 * 5)) << round;
  }
}

// Listing-like text: plain runs of 0 to 99 bytes, so that reads go many bytes a step, each
// ended by a line end mostly, else by a lone CR, LF, NUL, tab, CR CR LF or (by the odds given
// in a million) a Ctrl-Z.
std::string random_lines(std::mt19937& random, std::size_t length, int ctrl_z_per_million) {
  static const std::string_view kEnds[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\r", "\n", std::string_view("\0", 1), "\t", "\r\r\n"};
  std::uniform_int_distribution<int> run(0, 99), end(0, std::size(kEnds) - 1), odds(0, 999'999);
  std::string text;
  while (text.size() < length) {
    for (int n = run(random); n > 0; --n) text += static_cast<char>(0x1b + random() % 0xe5);
    text += odds(random) < ctrl_z_per_million ? std::string_view("\x1a") : kEnds[end(random)];
  }
  return text;
}

// What gets reads, taken byte by byte with getc.
std::string gets_by_bytes(DosFile& file, std::size_t size) {
  std::string line;
  for (int c; line.size() + 1 < size && (c = file.getc()) >= 0;) {
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return line;
}

// Reads and lines of every length about the sizes of a step read what getc reads, and leave the
// buffer past what they read as it was; block edges fall on line ends, lone CRs and Ctrl-Z.
TEST_F(DosFileTest, LongRunsReadAsGetcReadsByteByByte) {
  std::mt19937 random(13);
  for (int round = 0; round < 8; ++round) {
    std::string content = random_lines(random, 140'000, round % 2 ? 300 : 0);
    static constexpr std::string_view kEdges[] = {"\r\n", "\ra", "\r\x1a", std::string_view("\0\r", 2)};
    content.replace(65'535, 2, kEdges[round % 4]);
    if (round % 3 == 0) content += '\r';
    tree.file("data", content);
    for (std::size_t chunk : {1, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 97, 250, 65536, 200'000}) {
      auto file = DosFile::open(tree.root() / "data", "rt");
      auto reference = DosFile::open(tree.root() / "data", "rt");
      for (int step = 0;; ++step) {
        std::string got(chunk + 40, '?');
        const bool as_line = (step + round) % 3 == 0;
        const std::string want = as_line ? gets_by_bytes(*reference, chunk + 1) : [&] {
          std::string bytes;
          for (int c; bytes.size() < chunk && (c = reference->getc()) >= 0;) bytes += static_cast<char>(c);
          return bytes;
        }();
        std::size_t length = 0;
        if (as_line) {
          if (file->gets(got.data(), static_cast<int>(chunk + 1)) != nullptr) length = std::strlen(got.data());
          if (length < got.size()) got[length] = '?';  // gets' terminator
        } else {
          length = file->read(got.data(), 1, chunk);
        }
        ASSERT_EQ(got.substr(0, length), want) << round << " " << chunk << " " << step;
        ASSERT_EQ(got.find_first_not_of('?', length), std::string::npos) << round << " " << chunk << " " << step;
        if (want.empty()) break;
      }
      EXPECT_EQ(file->getc(), -1) << round << " " << chunk;
    }
  }
}

// read mixed with gets, getc, seek and tell on one file gives what the same calls give when
// read is taken byte by byte with getc.
TEST_F(DosFileTest, TextReadsMixWithTheOtherCallsAsByteByByte) {
  std::mt19937 random(11);
  open_with(random_text(random, 200'000, 100), "rt");
  for (int round = 0; round < 20; ++round) {
    auto file = DosFile::open(tree.root() / "data", "rt");
    auto reference = DosFile::open(tree.root() / "data", "rt");
    for (int step = 0; step < 400; ++step) {
      std::size_t size = 1 + random() % (random() % 2 ? 40 : 70'000);
      std::string got(size, '?'), want(size, '?');
      switch (random() % 5) {
        case 0: {
          std::size_t length = file->read(got.data(), 1, size), expected = 0;
          for (int c; expected < size && (c = reference->getc()) >= 0;) want[expected++] = static_cast<char>(c);
          ASSERT_EQ(length, expected) << round << " " << step;
          break;
        }
        case 1:
          ASSERT_EQ(file->gets(got.data(), static_cast<int>(size)) == nullptr,
                    reference->gets(want.data(), static_cast<int>(size)) == nullptr)
              << round << " " << step;
          break;
        case 2:
          ASSERT_EQ(file->getc(), reference->getc()) << round << " " << step;
          break;
        case 3: {
          long to = static_cast<long>(random() % 200'010);
          ASSERT_EQ(file->seek(to, SEEK_SET), reference->seek(to, SEEK_SET)) << round << " " << step;
          break;
        }
        default: {
          long by = static_cast<long>(random() % 7) - 3;
          ASSERT_EQ(file->seek(by, SEEK_CUR), reference->seek(by, SEEK_CUR)) << round << " " << step;
        }
      }
      ASSERT_EQ(got, want) << round << " " << step;
      ASSERT_EQ(file->tell(), reference->tell()) << round << " " << step;
    }
  }
}

TEST_F(DosFileTest, BinaryModeReadsBytesAsTheyAre) {
  const std::string content("a\r\nb\x1A\0c\r", 9);
  auto file = open_with(content, "rb");
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->text_mode());
  EXPECT_EQ(all_bytes(*file), content);
  file->rewind();
  std::string bytes(20, '?');
  EXPECT_EQ(file->read(bytes.data(), 1, bytes.size()), content.size());
  EXPECT_EQ(bytes.substr(0, content.size()), content);
  file->rewind();
  EXPECT_EQ(all_lines(*file, 80), (Lines{"a\r\n", std::string("b\x1A", 2)}));  // gets stops at the NUL in the copy
}

TEST_F(DosFileTest, SeekGoesPastAnEarlierCtrlZ) {
  auto file = open_with("ab\x1A" "cd", "rt");
  EXPECT_EQ(all_bytes(*file), "ab");
  EXPECT_EQ(file->getc(), -1);
  EXPECT_EQ(file->seek(3, SEEK_SET), 0);
  EXPECT_EQ(all_bytes(*file), "cd");
  file->rewind();
  EXPECT_EQ(all_bytes(*file), "ab");
}

TEST_F(DosFileTest, TellCountsBytesOnDisk) {
  auto file = open_with("ab\r\ncd\r\n", "rt");
  char line[16];
  ASSERT_NE(file->gets(line, sizeof line), nullptr);
  EXPECT_EQ(file->tell(), 4);
  EXPECT_EQ(file->seek(0, SEEK_END), 0);
  EXPECT_EQ(file->tell(), 8);
}

TEST_F(DosFileTest, ReadCountsWholeItems) {
  auto file = open_with("abcdefg", "rb");
  char items[8];
  EXPECT_EQ(file->read(items, 3, 2), 2u);
  EXPECT_EQ(file->read(items, 3, 2), 0u);
  auto text = open_with("ab\r\ncd", "rt");
  EXPECT_EQ(text->read(items, 2, 4), 2u);  // "ab\ncd" is five bytes: two whole items
}

TEST_F(DosFileTest, TextModeWritesLineEndsAsLf) {
  auto file = DosFile::open(tree.root() / "data", "wt");
  ASSERT_TRUE(file);
  EXPECT_GE(file->puts("one\n"), 0);
  EXPECT_EQ(file->write("two\n", 1, 4), 4u);
  EXPECT_EQ(file->flush(), 0);
  file.reset();
  EXPECT_EQ(read_back(), "one\ntwo\n");

  file = DosFile::open(tree.root() / "data", "at");
  EXPECT_GE(file->puts("three\n"), 0);
  file.reset();
  EXPECT_EQ(read_back(), "one\ntwo\nthree\n");
}

int print(DosFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int print(DosFile& file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = file.vprintf(format, args);
  va_end(args);
  return result;
}

TEST_F(DosFileTest, PrintfWritesFormattedText) {
  auto file = DosFile::open(tree.root() / "data", "w+b");
  ASSERT_TRUE(file);
  EXPECT_EQ(print(*file, "%s=%d\n", "n", 42), 5);
  file->rewind();
  EXPECT_EQ(all_bytes(*file), "n=42\n");
}

TEST_F(DosFileTest, OnlyRegularFilesOpenForReading) {
  tree.folder("folder");
  std::filesystem::create_symlink("data", tree.root() / "link");
  tree.file("data", "x");
  EXPECT_TRUE(DosFile::open(tree.root() / "link", "rb"));
  for (std::string_view mode : {"rt", "rb", "r+b", "wt", "wb", "ab", "w+b"}) {
    EXPECT_FALSE(DosFile::open(tree.root() / "folder", mode)) << mode;
  }
  EXPECT_FALSE(DosFile::open(tree.root() / "missing", "rt"));
  EXPECT_FALSE(DosFile::open("/dev/null", "rb"));
  EXPECT_FALSE(DosFile::open(tree.root() / "data", "x"));
  EXPECT_FALSE(DosFile::open(tree.root() / "data", ""));
  EXPECT_FALSE(DosFile::open(tree.root() / "nowhere" / "new", "wt"));
}

// Small writes to a file opened only for writing are gathered before they reach the stream:
// mixed with the other writes, tell and seek, and with the file closed without a flush, they
// land where and in the order they were made.
TEST_F(DosFileTest, SmallWritesLandInOrderAndPlace) {
  for (std::string_view mode : {"wt", "wb", "at"}) {
    std::filesystem::remove(tree.root() / "data");
    auto file = DosFile::open(tree.root() / "data", mode);
    ASSERT_TRUE(file) << mode;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
      const std::string line = "line " + std::to_string(i) + std::string(i % 50, '.') + "\n";
      ASSERT_EQ(file->write(line.data(), 1, line.size()), line.size()) << mode << " " << i;
      expected += line;
      if (i % 7 == 0) {
        EXPECT_GE(file->puts("put\n"), 0);
        expected += "put\n";
      }
      if (i % 11 == 0) {
        EXPECT_EQ(print(*file, "%d\n", i), static_cast<int>(std::to_string(i).size() + 1));
        expected += std::to_string(i) + "\n";
      }
      if (i % 13 == 0) {
        ASSERT_EQ(file->tell(), static_cast<long>(expected.size())) << mode << " " << i;
      }
    }
    const std::string big(10'000, 'B');
    ASSERT_EQ(file->write(big.data(), 1, big.size()), big.size());
    ASSERT_EQ(file->write("end", 1, 3), 3u);
    expected += big + "end";
    if (mode != "at") {
      ASSERT_EQ(file->seek(2, SEEK_SET), 0);
      ASSERT_EQ(file->write("NE", 1, 2), 2u);
      expected.replace(2, 2, "NE");
    }
    file.reset();
    EXPECT_EQ(read_back(), expected) << mode;
  }
}

// A file opened only for writing over a longer one holds just what was written, whether it
// is closed, flushed or moved in after writing, and the special files still open for writing.
TEST_F(DosFileTest, WritingOverALongerFileLeavesOnlyWhatWasWritten) {
  struct Case {
    std::string_view name, mode;
    void (*write)(DosFile&);
    std::string_view expected;
  };
  const Case kCases[] = {
      {"closed", "wt", [](DosFile& f) { f.puts("short\n"); }, "short\n"},
      {"nothing written", "wb", [](DosFile&) {}, ""},
      {"flushed, then more", "wb", [](DosFile& f) { f.puts("short\n"), f.flush(), f.write("more", 1, 4); }, "short\nmore"},
      {"moved back, then over", "wt", [](DosFile& f) { f.puts("short\n"), f.seek(1, SEEK_SET), f.puts("H"); }, "sHort\n"},
      {"moved past the end", "wb", [](DosFile& f) { f.puts("short\n"), f.seek(8, SEEK_SET), f.write("!", 1, 1); },
       std::string_view("short\n\0\0!", 9)},
  };
  for (const Case& c : kCases) {
    auto file = open_with(std::string(100'000, 'o'), c.mode);
    ASSERT_TRUE(file) << c.name;
    c.write(*file);
    file.reset();
    EXPECT_EQ(read_back(), c.expected) << c.name;
  }
  auto null = DosFile::open("/dev/null", "wt");
  ASSERT_TRUE(null);
  EXPECT_GE(null->puts("gone"), 0);
  EXPECT_EQ(null->flush(), 0);
}

TEST_F(DosFileTest, WriteFailuresAreReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string block(64 * 1024, 'x');
  auto file = DosFile::open("/dev/full", "wb");
  ASSERT_TRUE(file);
  EXPECT_LT(file->write(block.data(), 1, block.size()), block.size());
  EXPECT_EQ(file->puts("more"), -1);
  EXPECT_EQ(print(*file, "%d", 1), -1);
  file->rewind();
  EXPECT_EQ(file->write("y", 1, 1), 0u);
  EXPECT_EQ(file->flush(), -1);

  auto small = DosFile::open("/dev/full", "wt");
  EXPECT_GE(small->puts("fits in the buffer\n"), 0);
  EXPECT_EQ(small->flush(), -1);

  // Writes a line at a time fail as soon as what they gathered cannot be written out.
  auto lines = DosFile::open("/dev/full", "wt");
  const std::string line(99, 'l');
  std::size_t written = 0;
  for (int i = 0; i < 2000 && lines->write(line.data(), 1, line.size()) == line.size(); ++i) written += line.size();
  EXPECT_LT(written, 2000 * line.size());
  EXPECT_EQ(lines->write("y\n", 1, 2), 0u);
  EXPECT_EQ(lines->flush(), -1);
  auto one = DosFile::open("/dev/full", "wt");
  EXPECT_EQ(one->write("gathered\n", 1, 9), 9u);
  EXPECT_EQ(one->flush(), -1);
}

}  // namespace
}  // namespace runtime
