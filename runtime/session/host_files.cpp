// The runtime's file routines on DOS paths.
#include <cstdarg>
#include <cstring>
#include <string>

#include "host/files.h"
#include "runtime/session/format_text.h"
#include "runtime/session/session.h"

namespace host {

HostFile* file_open(const char* path, const char* mode) {
  return runtime::Session::current().modules().open_file(path, mode);
}

int file_close(HostFile* file) { return runtime::Session::current().modules().close_file(file); }

// Reads are where long work goes on without a key: each gives the session a chance to end.
char* file_gets(char* buffer, int size, HostFile* file) {
  runtime::Session::current().limits().during_work();
  return file->file->gets(buffer, size);
}

int file_getc(HostFile* file) {
  runtime::Session::current().limits().during_work();
  return file->file->getc();
}

std::size_t file_read(void* buffer, std::size_t size, std::size_t count, HostFile* file) {
  runtime::Session::current().limits().during_work();
  return file->file->read(buffer, size, count);
}

namespace {

// After a line is written whole, the session may end there: a file the module leaves behind
// then ends with a line end, never in the middle of a line.
void line_written(const void* bytes, std::size_t size) {
  if (size > 0 && static_cast<const char*>(bytes)[size - 1] == '\n') runtime::Session::current().limits().during_work();
}

}  // namespace

std::size_t file_write(const void* buffer, std::size_t size, std::size_t count, HostFile* file) {
  std::size_t written = file->file->write(buffer, size, count);
  if (written == count) line_written(buffer, size * count);
  return written;
}

int file_puts(const char* text, HostFile* file) {
  int result = file->file->puts(text);
  if (result >= 0) line_written(text, std::strlen(text));
  return result;
}

int file_printf(HostFile* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = runtime::format_text(format, args);
  va_end(args);
  if (text.empty()) return file->file->puts("");
  if (file->file->write(text.data(), 1, text.size()) != text.size()) return -1;
  line_written(text.data(), text.size());
  return static_cast<int>(text.size());
}

void file_rewind(HostFile* file) { file->file->rewind(); }

int file_seek(HostFile* file, long offset, int whence) { return file->file->seek(offset, whence); }

long file_tell(HostFile* file) { return file->file->tell(); }

int findfirst(const char* pattern, FindData* found, int attributes) {
  return runtime::Session::current().modules().find_first(pattern, found, attributes);
}

int findnext(FindData* found) { return runtime::Session::current().modules().find_next(found); }

}  // namespace host
