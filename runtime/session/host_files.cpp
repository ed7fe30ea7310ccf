// The runtime's file routines on DOS paths.
#include <cstdarg>

#include "host/files.h"
#include "runtime/session/session.h"

namespace host {

HostFile* file_open(const char* path, const char* mode) {
  return runtime::Session::current().open_file(path, mode);
}

int file_close(HostFile* file) { return runtime::Session::current().close_file(file); }

char* file_gets(char* buffer, int size, HostFile* file) { return file->file->gets(buffer, size); }

int file_getc(HostFile* file) { return file->file->getc(); }

std::size_t file_read(void* buffer, std::size_t size, std::size_t count, HostFile* file) {
  return file->file->read(buffer, size, count);
}

std::size_t file_write(const void* buffer, std::size_t size, std::size_t count, HostFile* file) {
  return file->file->write(buffer, size, count);
}

int file_puts(const char* text, HostFile* file) { return file->file->puts(text); }

int file_printf(HostFile* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = file->file->vprintf(format, args);
  va_end(args);
  return n;
}

void file_rewind(HostFile* file) { file->file->rewind(); }

int file_seek(HostFile* file, long offset, int whence) { return file->file->seek(offset, whence); }

long file_tell(HostFile* file) { return file->file->tell(); }

int findfirst(const char* pattern, FindData* found, int attributes) {
  return runtime::Session::current().find_first(pattern, found, attributes);
}

int findnext(FindData* found) { return runtime::Session::current().find_next(found); }

}  // namespace host
