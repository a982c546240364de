#include "core/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hg {
namespace {

// Far more than any save holds; a larger file is not ours (or a device put in its place).
constexpr off_t kMaxReadBytes = 64 * 1024 * 1024;

std::string Reason(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(FileOps& ops, int fd, std::string_view data, std::string* error) {
  while (!data.empty()) {
    const ssize_t n = ops.Write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write with no error would loop forever; treat it as a full disk.
      if (n == 0) errno = ENOSPC;
      *error = Reason("write");
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. Filesystems that cannot sync a folder say EINVAL; there is
// nothing more to do on those.
bool SyncFolder(FileOps& ops, const std::string& folder, std::string* error) {
  const int fd = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    *error = Reason("open folder");
    return false;
  }
  const bool synced = ops.Fsync(fd) == 0 || errno == EINVAL;
  if (!synced) *error = Reason("sync folder");
  const bool closed = ops.Close(fd) == 0;
  if (synced && !closed) *error = Reason("close folder");
  return synced && closed;
}

}  // namespace

std::string TempPathFor(const std::string& path) {
  return path + ".tmp";
}

bool WriteFileAtomically(FileOps& ops, const std::string& path, std::string_view data,
                         std::string* error) {
  const std::string temp = TempPathFor(path);
  const int fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = Reason("create temporary file");
    return false;
  }
  bool ok = WriteAll(ops, fd, data, error);
  if (ok && ops.Fsync(fd) != 0) {
    *error = Reason("sync");
    ok = false;
  }
  // A failed close can mean lost data (e.g. on network filesystems), so it counts.
  if (ops.Close(fd) != 0 && ok) {
    *error = Reason("close");
    ok = false;
  }
  if (ok && ops.Rename(temp.c_str(), path.c_str()) != 0) {
    *error = Reason("rename");
    ok = false;
  }
  if (!ok) {
    const int saved = errno;
    ops.Unlink(temp.c_str());
    errno = saved;
    return false;
  }
  return SyncFolder(ops, FolderOf(path), error);
}

ReadResult ReadWholeFile(const std::string& path) {
  ReadResult result;
  // Non-blocking, so a pipe put where the file should be cannot hang the game at start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat info {};
  const int type_error = ::fstat(fd, &info) != 0        ? errno
                         : S_ISDIR(info.st_mode)        ? EISDIR
                         : !S_ISREG(info.st_mode)       ? EINVAL
                         : info.st_size > kMaxReadBytes ? EFBIG
                                                        : 0;
  if (type_error != 0) {
    ::close(fd);
    result.error = type_error;
    return result;
  }
  std::string contents;
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = errno;
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    contents.append(chunk, static_cast<size_t>(n));
    if (contents.size() > static_cast<size_t>(kMaxReadBytes)) {  // grew while being read
      ::close(fd);
      result.error = EFBIG;
      return result;
    }
  }
  ::close(fd);
  result.contents = std::move(contents);
  return result;
}

}  // namespace hg
