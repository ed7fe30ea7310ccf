#include "runtime/dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr int kCtrlZ = 0x1A;

// A text file read through is read in large blocks; every other file's stream buffer is
// smaller, as each fresh page a search touches costs about what reading 16 KB does.
constexpr std::size_t kTextBlockBytes = 64 * 1024;
constexpr std::size_t kStreamBytes = 16 * 1024;
constexpr std::size_t kGatherBytes = 4 * 1024;

struct OpenMode {
  char stdio_mode[5];
  bool text;
  bool must_exist;
  bool read_only;
  bool write_only;
};

/// The stdio mode for a C runtime's mode: always binary, since translation is done here, and
/// close-on-exec, so that a download program started later does not inherit the file.
std::optional<OpenMode> parse_mode(std::string_view mode) {
  if (mode.empty() || mode.find_first_not_of("rwa+tb") != std::string_view::npos) return std::nullopt;
  char kind = mode.front();
  if (kind != 'r' && kind != 'w' && kind != 'a') return std::nullopt;
  bool update = mode.find('+') != std::string_view::npos;
  OpenMode parsed{{kind, update ? '+' : 'b', update ? 'b' : 'e', update ? 'e' : '\0', '\0'},
                  mode.find('b') == std::string_view::npos, kind == 'r', kind == 'r' && !update, kind != 'r' && !update};
  return parsed;
}

// Bit n set where byte n of the 16 at text is at or below Ctrl-Z, the bytes text mode may
// translate and the line end.
std::uint32_t low_bytes(const char* text) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(kCtrlZ)), bytes)));
#else
  std::uint32_t low = 0;
  for (int i = 0; i < 16; ++i) low |= std::uint32_t{static_cast<unsigned char>(text[i]) <= kCtrlZ} << i;
  return low;
#endif
}

void copy16(char* to, const char* from) { std::memcpy(to, from, 16); }

struct TextCopy {
  std::size_t taken = 0;
  std::size_t written = 0;
  bool line_ended = false;
};

// Translates text from the block into out as far as both go, and for one_line up to and with
// the first line end. It stops before a Ctrl-Z and before a CR that is the block's last byte,
// which take the byte at a time path. Nothing past the bytes it writes is touched: plain bytes
// go 32 a step, and the run before a line end as 16 bytes that end with it, over bytes copied
// just before, when there are enough of those.
[[gnu::always_inline]] inline TextCopy copy_text(const char* in, std::size_t in_size, char* out, std::size_t out_size,
                                                 bool one_line) {
  std::size_t i = 0, o = 0;
  std::size_t copied_from = 0;  // out[copied_from, o) holds its bytes of in as they were
  for (;;) {
    const char* from = in + i;
    char* to = out + o;
    const std::size_t span = std::min(in_size - i, out_size - o);
    std::size_t plain = 0;
    std::uint32_t low = 0;
    while (plain + 32 <= span) {
      low = low_bytes(from + plain) | low_bytes(from + plain + 16) << 16;
      if (low != 0) break;
      copy16(to + plain, from + plain);
      copy16(to + plain + 16, from + plain + 16);
      plain += 32;
    }
    if (low != 0) {
      const std::size_t more = static_cast<std::size_t>(std::countr_zero(low));
      if (more >= 16) copy16(to + plain, from + plain);
      if (more >= 16 || o + plain + more >= copied_from + 16) {
        copy16(to + plain + more - 16, from + plain + more - 16);
      } else {
        std::memcpy(to + plain, from + plain, more);
      }
      plain += more;
    } else {
      for (; plain < span && static_cast<unsigned char>(from[plain]) > kCtrlZ; ++plain) to[plain] = from[plain];
      if (plain == span) return {i + plain, o + plain, false};
    }
    i += plain;
    o += plain;
    const char c = in[i];
    if (c == '\r') {
      if (i + 1 == in_size) return {i, o, false};
      if (in[i + 1] == '\n') {
        out[o++] = '\n';
        i += 2;
        copied_from = o;
        if (one_line) return {i, o, true};
        continue;
      }
    }
    if (c == kCtrlZ) return {i, o, false};
    out[o++] = c == '\0' ? ' ' : c;
    ++i;
    if (c == '\0') copied_from = o;
    if (one_line && c == '\n') return {i, o, true};
  }
}

// A file opened only for writing is written over where it lies and cut where the writing ends
// (tail_to_cut), not emptied as it opens: ext4 frees an emptied file's blocks, takes new ones,
// and starts writing the file out as it closes, which costs a search more than its writing.
std::FILE* open_stream(const char* path, const OpenMode& mode, bool& tail_to_cut) {
  if (!mode.write_only || mode.stdio_mode[0] != 'w') return std::fopen(path, mode.stdio_mode);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  tail_to_cut = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

std::unique_ptr<DosFile> DosFile::open(const fs::path& path, std::string_view mode) { return open(path.c_str(), mode); }

std::unique_ptr<DosFile> DosFile::open(const char* path, std::string_view mode) {
  std::optional<OpenMode> parsed = parse_mode(mode);
  if (!parsed) return nullptr;
  // Checked before opening: opening a FIFO for reading would wait for a writer.
  struct stat info {};
  if (parsed->must_exist && (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))) return nullptr;
  bool tail_to_cut = false;
  std::FILE* file = open_stream(path, *parsed, tail_to_cut);
  if (file == nullptr) return nullptr;
  auto opened = std::make_unique<DosFile>(OpenKey{}, file, parsed->text, parsed->read_only, parsed->write_only);
  opened->tail_to_cut_ = tail_to_cut;
  return opened;
}

bool DosFile::opens_existing(std::string_view mode) {
  std::optional<OpenMode> parsed = parse_mode(mode);
  return parsed && parsed->must_exist;
}

DosFile::DosFile(OpenKey, std::FILE* file, bool text, bool read_only, bool write_only) : file_(file), text_(text) {
  if (!text || !read_only) {
    stream_buffer_ = std::make_unique_for_overwrite<char[]>(kStreamBytes);
    std::setvbuf(file, stream_buffer_.get(), _IOFBF, kStreamBytes);
    if (write_only) gathered_ = std::make_unique_for_overwrite<char[]>(kGatherBytes);
    return;
  }
  block_ = std::make_unique_for_overwrite<char[]>(kTextBlockBytes);
  // The block is the only buffer such a file needs.
  std::setvbuf(file, nullptr, _IONBF, 0);
}

bool DosFile::refill() {
  block_at_ = 0;
  // The end stays the end until a seek, as with any stream.
  block_end_ = std::feof(file_.get()) ? 0 : std::fread(block_.get(), 1, kTextBlockBytes, file_.get());
  return block_end_ > 0;
}

int DosFile::next_raw_byte() {
  if (!block_) return getc_unlocked(file_.get());
  if (block_at_ == block_end_ && !refill()) return EOF;
  return static_cast<unsigned char>(block_[block_at_++]);
}

int DosFile::translate_text_byte(int c) {
  switch (c) {
    case '\0':
      return ' ';
    case kCtrlZ:
      past_ctrl_z_ = true;
      return -1;
    case '\r': {
      int next = next_raw_byte();
      if (next == '\n') return '\n';
      if (next != EOF) {
        if (!block_) std::ungetc(next, file_.get());
        else --block_at_;  // the byte just taken from the block
      }
      return '\r';
    }
    default:
      return c;
  }
}

int DosFile::next_byte() {
  if (past_ctrl_z_) return -1;
  int c = next_raw_byte();
  // Printable bytes, the bulk of any listing, need no translation.
  return !text_ || c > kCtrlZ ? c : translate_text_byte(c);
}

// Inlined, so that each caller gets the loop for its own kind of read.
[[gnu::always_inline]] inline std::size_t DosFile::take_text(char* out, std::size_t room, bool one_line, bool& at_end) {
  std::size_t length = 0;
  while (length < room) {
    if (!past_ctrl_z_ && block_at_ < block_end_) {
      TextCopy copy = copy_text(block_.get() + block_at_, block_end_ - block_at_, out + length, room - length, one_line);
      block_at_ += copy.taken;
      length += copy.written;
      if (copy.line_ended || length == room) break;
    }
    int c = next_byte();
    if (c < 0) {
      at_end = true;
      break;
    }
    out[length++] = static_cast<char>(c);
    if (one_line && c == '\n') break;
  }
  return length;
}

char* DosFile::gets(char* buffer, int size) {
  if (size <= 0) return nullptr;
  bool at_end = false;
  std::size_t length = take_text(buffer, static_cast<std::size_t>(size - 1), true, at_end);
  buffer[length] = '\0';
  return at_end && length == 0 ? nullptr : buffer;
}

int DosFile::getc() { return next_byte(); }

std::size_t DosFile::read(void* buffer, std::size_t size, std::size_t count) {
  if (!text_) return std::fread(buffer, size, count, file_.get());
  if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size) return 0;
  bool at_end = false;
  return take_text(static_cast<char*>(buffer), size * count, false, at_end) / size;
}

DosFile::~DosFile() {
  release_gathered();
  cut_tail();
}

void DosFile::cut_tail() {
  if (!tail_to_cut_) return;
  tail_to_cut_ = false;
  const off_t end = std::fflush(file_.get()) == 0 ? ::ftello(file_.get()) : -1;
  if (end < 0 || ::ftruncate(::fileno(file_.get()), end) != 0) write_failed_ = true;
}

bool DosFile::writes_ok() {
  if (std::ferror(file_.get())) write_failed_ = true;
  return !write_failed_;
}

void DosFile::release_gathered() {
  if (gathered_length_ == 0) return;
  std::fwrite(gathered_.get(), 1, gathered_length_, file_.get());
  gathered_length_ = 0;
  writes_ok();
}

std::size_t DosFile::write(const void* buffer, std::size_t size, std::size_t count) {
  if (gathered_ && !write_failed_ && size != 0 && count < (kGatherBytes - gathered_length_) / size) {
    std::memcpy(gathered_.get() + gathered_length_, buffer, size * count);
    gathered_length_ += size * count;
    return count;
  }
  return write_to_stream(buffer, size, count);
}

std::size_t DosFile::write_to_stream(const void* buffer, std::size_t size, std::size_t count) {
  release_gathered();
  std::size_t written = std::fwrite(buffer, size, count, file_.get());
  return writes_ok() ? written : 0;
}

int DosFile::puts(const char* text) {
  release_gathered();
  int result = std::fputs(text, file_.get());
  return result >= 0 && writes_ok() ? result : -1;
}

int DosFile::vprintf(const char* format, va_list args) {
  release_gathered();
  int result = std::vfprintf(file_.get(), format, args);
  return result >= 0 && writes_ok() ? result : -1;
}

int DosFile::flush() {
  release_gathered();
  cut_tail();
  std::fflush(file_.get());
  return writes_ok() ? 0 : -1;
}

void DosFile::rewind() { seek(0, SEEK_SET); }

int DosFile::seek(long offset, int whence) {
  release_gathered();
  cut_tail();  // the file holds what was written before anything is written elsewhere
  if (whence == SEEK_CUR) offset -= static_cast<long>(block_end_ - block_at_);
  block_at_ = block_end_ = 0;
  if (std::fseek(file_.get(), offset, whence) != 0) return -1;
  past_ctrl_z_ = false;
  return 0;
}

long DosFile::tell() {
  release_gathered();
  long at = std::ftell(file_.get());
  return at < 0 ? at : at - static_cast<long>(block_end_ - block_at_);
}

}  // namespace runtime
