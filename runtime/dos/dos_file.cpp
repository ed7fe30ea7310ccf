#include "runtime/dos/dos_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr int kCtrlZ = 0x1A;

constexpr std::size_t kBlockBytes = 64 * 1024;

struct OpenMode {
  char stdio_mode[5];
  bool text;
  bool must_exist;
  bool read_only;
};

/// The stdio mode for a C runtime's mode: always binary, since translation is done here, and
/// close-on-exec, so that a download program started later does not inherit the file.
std::optional<OpenMode> parse_mode(std::string_view mode) {
  if (mode.empty() || mode.find_first_not_of("rwa+tb") != std::string_view::npos) return std::nullopt;
  char kind = mode.front();
  if (kind != 'r' && kind != 'w' && kind != 'a') return std::nullopt;
  bool update = mode.find('+') != std::string_view::npos;
  OpenMode parsed{{kind, update ? '+' : 'b', update ? 'b' : 'e', update ? 'e' : '\0', '\0'},
                  mode.find('b') == std::string_view::npos, kind == 'r', kind == 'r' && !update};
  return parsed;
}

// How many bytes at the start of the text are above Ctrl-Z, sixteen at a time while none of
// the sixteen is at or below it (the compiler turns the block compare into vector code).
std::size_t plain_bytes(const char* text, std::size_t length) {
  using Block = unsigned char __attribute__((vector_size(16)));
  std::size_t plain = 0;
  for (; plain + sizeof(Block) <= length; plain += sizeof(Block)) {
    Block bytes;
    std::memcpy(&bytes, text + plain, sizeof bytes);
    auto low = bytes <= static_cast<unsigned char>(kCtrlZ);
    std::uint64_t halves[2];
    std::memcpy(halves, &low, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    if constexpr (std::endian::native == std::endian::little) {
      return plain + (halves[0] != 0 ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1])) / 8;
    }
    break;
  }
  while (plain < length && static_cast<unsigned char>(text[plain]) > kCtrlZ) ++plain;
  return plain;
}

}  // namespace

std::unique_ptr<DosFile> DosFile::open(const fs::path& path, std::string_view mode) { return open(path.c_str(), mode); }

std::unique_ptr<DosFile> DosFile::open(const char* path, std::string_view mode) {
  std::optional<OpenMode> parsed = parse_mode(mode);
  if (!parsed) return nullptr;
  // Checked before opening: opening a FIFO for reading would wait for a writer.
  struct stat info {};
  if (parsed->must_exist && (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))) return nullptr;
  std::FILE* file = std::fopen(path, parsed->stdio_mode);
  if (file == nullptr) return nullptr;
  return std::make_unique<DosFile>(OpenKey{}, file, parsed->text, parsed->read_only);
}

bool DosFile::opens_existing(std::string_view mode) {
  std::optional<OpenMode> parsed = parse_mode(mode);
  return parsed && parsed->must_exist;
}

DosFile::DosFile(OpenKey, std::FILE* file, bool text, bool read_only) : file_(file), text_(text) {
  if (!text || !read_only) {
    stream_buffer_ = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    std::setvbuf(file, stream_buffer_.get(), _IOFBF, kBlockBytes);
    return;
  }
  block_ = std::make_unique_for_overwrite<char[]>(kBlockBytes);
  // The block is the only buffer such a file needs.
  std::setvbuf(file, nullptr, _IONBF, 0);
}

bool DosFile::refill() {
  block_at_ = 0;
  // The end stays the end until a seek, as with any stream.
  block_end_ = std::feof(file_.get()) ? 0 : std::fread(block_.get(), 1, kBlockBytes, file_.get());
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
    // Bytes above Ctrl-Z need no translation and end no line: copied as one run.
    if (!past_ctrl_z_ && block_at_ < block_end_) {
      const char* run = block_.get() + block_at_;
      std::size_t span = std::min(block_end_ - block_at_, room - length);
      std::size_t plain = plain_bytes(run, span);
      std::memcpy(out + length, run, plain);
      length += plain;
      block_at_ += plain;
      if (plain == span) continue;
      // The usual line end, CR LF within the block, read as LF.
      if (run[plain] == '\r' && block_at_ + 1 < block_end_ && run[plain + 1] == '\n') {
        out[length++] = '\n';
        block_at_ += 2;
        if (one_line) break;
        continue;
      }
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

bool DosFile::writes_ok() {
  if (std::ferror(file_.get())) write_failed_ = true;
  return !write_failed_;
}

std::size_t DosFile::write(const void* buffer, std::size_t size, std::size_t count) {
  std::size_t written = std::fwrite(buffer, size, count, file_.get());
  return writes_ok() ? written : 0;
}

int DosFile::puts(const char* text) {
  int result = std::fputs(text, file_.get());
  return result >= 0 && writes_ok() ? result : -1;
}

int DosFile::vprintf(const char* format, va_list args) {
  int result = std::vfprintf(file_.get(), format, args);
  return result >= 0 && writes_ok() ? result : -1;
}

int DosFile::flush() {
  std::fflush(file_.get());
  return writes_ok() ? 0 : -1;
}

void DosFile::rewind() { seek(0, SEEK_SET); }

int DosFile::seek(long offset, int whence) {
  if (whence == SEEK_CUR) offset -= static_cast<long>(block_end_ - block_at_);
  block_at_ = block_end_ = 0;
  if (std::fseek(file_.get(), offset, whence) != 0) return -1;
  past_ctrl_z_ = false;
  return 0;
}

long DosFile::tell() {
  long at = std::ftell(file_.get());
  return at < 0 ? at : at - static_cast<long>(block_end_ - block_at_);
}

}  // namespace runtime
