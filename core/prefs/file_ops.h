#pragma once
// The file operations a save goes through, behind a small interface so that tests can make any
// one of them fail. Each call has the POSIX meaning: -1 and errno on failure.

#include <sys/types.h>

#include <cstddef>

namespace hg {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  /// May write fewer bytes than asked, as write(2) may.
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);

  /// The real operations; lives for the whole process.
  static FileOps& System();
};

}  // namespace hg
