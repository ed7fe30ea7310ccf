// An open file as a DOS C runtime handed it out: text mode reads CR LF as LF, ends at Ctrl-Z and
// reads NUL as a blank; binary mode passes bytes as they are.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace runtime {

class DosFile {
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  /// Opens a native path with a C mode ("rt", "wb", "at", "r+b", "w+b"; neither 't' nor 'b' means
  /// text). Null when it cannot, when a mode that does not create ('r') names anything but a
  /// regular file, or when the mode is not one of C's.
  static std::unique_ptr<DosFile> open(const std::filesystem::path& path, std::string_view mode);
  static std::unique_ptr<DosFile> open(const char* path, std::string_view mode);
  /// Whether a C mode opens only a file that is there ('r', 'r+'), never making one.
  static bool opens_existing(std::string_view mode);

  /// Reads a line as fgets: at most size - 1 bytes, up to and with the '\n'; nullptr at end.
  char* gets(char* buffer, int size);
  /// The next byte, -1 at end.
  int getc();
  /// Reads count items of size bytes; returns the number of whole items read.
  std::size_t read(void* buffer, std::size_t size, std::size_t count);
  /// Writes count items of size bytes; returns the whole items written, 0 once a write has failed.
  std::size_t write(const void* buffer, std::size_t size, std::size_t count);
  /// Writes a C string; a non-negative number, or -1 once a write has failed.
  int puts(const char* text);
  /// Writes formatted text; the bytes written, or -1 once a write has failed.
  int vprintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  /// Writes out what is buffered; 0, or -1 when any write to this file has failed.
  int flush();
  /// Goes back to the start, past an earlier Ctrl-Z.
  void rewind();
  /// Moves as fseek; 0 on success, -1 on failure.
  int seek(long offset, int whence);
  /// The position in bytes from the start, -1 on failure.
  long tell();
  /// Whether the file was opened in text mode.
  bool text_mode() const { return text_; }

  DosFile(OpenKey, std::FILE* file, bool text, bool read_only, bool write_only);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  int next_byte();
  int next_raw_byte();
  int translate_text_byte(int c);
  // Translated text into out, at most room bytes and, for one_line, up to and with the first
  // '\n'; the bytes taken, at_end set when the text ended first.
  std::size_t take_text(char* out, std::size_t room, bool one_line, bool& at_end);
  bool refill();
  bool writes_ok();
  // Hands what write gathered to the stream; every call but write does that first.
  void release_gathered();
  // Drops what a file opened only for writing held past what has been written to it; after
  // release_gathered, as its callers call that first.
  void cut_tail();
  // Kept out of write, whose usual case then needs no stack frame.
  [[gnu::noinline]] std::size_t write_to_stream(const void* buffer, std::size_t size, std::size_t count);

  // The stream's buffer for every other file: a search writes its result listing and reads the
  // file index in pieces far smaller than a write or read should be. Declared first, so that it
  // outlives the stream that writes out of it as it closes.
  std::unique_ptr<char[]> stream_buffer_;
  std::unique_ptr<std::FILE, Closer> file_;
  bool text_;
  // A text file opened only for reading is read in blocks of its own, so that gets and read copy
  // plain bytes in runs (listings are read whole, many times over in a search).
  std::unique_ptr<char[]> block_;
  std::size_t block_at_ = 0;
  std::size_t block_end_ = 0;
  bool past_ctrl_z_ = false;
  // A file opened only for writing gathers small writes here and hands them to the stream a
  // few KB at a time: a search writes its result listing a line a call, and a call into the
  // stream costs more than the copy.
  std::unique_ptr<char[]> gathered_;
  std::size_t gathered_length_ = 0;
  // Kept apart from the stream's error flag, which a rewind clears: lost data stays lost.
  bool write_failed_ = false;
  // The file was opened for writing over earlier bytes, which are cut off at the first flush,
  // seek or close.
  bool tail_to_cut_ = false;
};

}  // namespace runtime
