/*
 * Passes each file operation straight to its system or C library call, so results and errno reach
 * the caller untouched; short or interrupted writes are the caller's to retry, and System shares
 * one stateless instance.
 */
#include "core/prefs/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace hg {

int FileOps::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t FileOps::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}

int FileOps::Fsync(int fd) {
  return ::fsync(fd);
}

int FileOps::Close(int fd) {
  return ::close(fd);
}

int FileOps::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}

int FileOps::Unlink(const char* path) {
  return ::unlink(path);
}

FileOps& FileOps::System() {
  static FileOps ops;
  return ops;
}

}  // namespace hg
