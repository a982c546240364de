#include "core/prefs/prefs_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/log/log.h"
#include "core/prefs/atomic_file.h"

namespace hg {
namespace {

constexpr double kMaxRetryDelaySeconds = 32.0;

PrefsStore*& GlobalOverride() {
  static PrefsStore* store = nullptr;
  return store;
}

OpenResult Report(OpenStatus status, std::string message) {
  if (status == OpenStatus::Recovered) {
    Log::Warning(message);
  } else if (status == OpenStatus::InUse || status == OpenStatus::Failed) {
    Log::Error(message);
  }
  return {status, std::move(message)};
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool FolderWritable(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// The process id a holder wrote into the lock file, or "" when it holds none (yet).
std::string HolderOf(int lock_fd) {
  char text[32] = {};
  const ssize_t n = ::pread(lock_fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  std::string pid;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
  return pid;
}

// Why the lock file could not be opened, naming the real cause: in a folder that cannot be
// written the read-only retry fails with "no such file", which says nothing of the folder.
std::string LockFailure(const std::string& path, int create_error, int retry_error,
                        const std::error_code& folder_error) {
  const std::string lock_path = path + ".lock";
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder_error && create_error == ENOENT)
    return "cannot make the save folder " + folder + ": " + folder_error.message();
  if (create_error == EISDIR || retry_error == EISDIR)
    return "cannot lock save file " + path + ": its lock " + lock_path + " is a folder";
  if (create_error == EACCES && FolderWritable(path)) {
    return "cannot lock save file " + path + ": its lock " + lock_path + " cannot be opened (" +
           std::strerror(retry_error) + ")";
  }
  if (create_error == EACCES || create_error == EROFS) {
    return "cannot lock save file " + path + ": the save folder " +
           (folder.empty() ? std::string(".") : folder) + " cannot be written (" +
           std::strerror(create_error) + ")";
  }
  return "cannot lock save file " + path + ": " + std::strerror(create_error);
}

bool RefuseUnlessUtf8(std::string_view key, std::string_view text) {
  if (IsValidUtf8(key) && IsValidUtf8(text)) return false;
  Log::Error("prefs: a key or string that is not valid UTF-8 was not stored");
  return true;
}

// Equality without building a PrefsValue, so that re-setting a string allocates nothing.
bool Holds(const PrefsValue& current, int32_t value) {
  const auto* i = std::get_if<int32_t>(&current);
  return i != nullptr && *i == value;
}

bool Holds(const PrefsValue& current, float value) {
  // By bits: NaN equals itself and -0 differs from 0, as the file would tell them apart.
  const auto* f = std::get_if<float>(&current);
  return f != nullptr && std::memcmp(f, &value, sizeof value) == 0;
}

bool Holds(const PrefsValue& current, std::string_view value) {
  const auto* s = std::get_if<std::string>(&current);
  return s != nullptr && *s == value;
}

void Assign(PrefsValue& slot, int32_t value) {
  slot = value;
}
void Assign(PrefsValue& slot, float value) {
  slot = value;
}
void Assign(PrefsValue& slot, std::string_view value) {
  if (auto* s = std::get_if<std::string>(&slot)) {
    s->assign(value);  // reuses the string's buffer
  } else {
    slot.emplace<std::string>(value);
  }
}

PrefsValue MakeValue(int32_t value) {
  return value;
}
PrefsValue MakeValue(float value) {
  return value;
}
PrefsValue MakeValue(std::string_view value) {
  return std::string(value);
}

}  // namespace

PrefsStore::~PrefsStore() {
  Close();
}

PrefsStore& PrefsStore::Global() {
  if (PrefsStore* store = GlobalOverride()) return *store;
  // Never destroyed: a destructor at exit would run after the log it reports to is gone.
  static PrefsStore* const store = new PrefsStore();
  return *store;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t default_value) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v != nullptr ? *v : default_value;
}

float PrefsStore::GetFloat(std::string_view key, float default_value) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : default_value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view default_value) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(default_value);
}

template <typename T>
void PrefsStore::Set(std::string_view key, T value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), MakeValue(value));
  } else if (Holds(it->second, value)) {
    return;
  } else {
    Assign(it->second, value);
  }
  MarkDirty();
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  if (RefuseUnlessUtf8(key, {})) return;
  Set(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (RefuseUnlessUtf8(key, {})) return;
  Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (RefuseUnlessUtf8(key, value)) return;
  Set(key, value);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty();
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  MarkDirty();
}

void PrefsStore::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  dirty_since_ = last_tick_;
}

bool PrefsStore::Save() {
  if (open_failed_) return false;
  if (!dirty_) return true;
  if (!is_open()) {
    dirty_ = false;  // memory-only: nowhere to write
    return true;
  }
  std::string error;
  if (!WriteFileAtomically(*ops_, path_, SerializePrefs(values_), &error)) {
    not_saving_ = "could not save prefs file " + path_ + ": " + error;
    Log::Error(not_saving_);
    // Stay dirty; Tick tries again later, backing off so a full disk is not hammered.
    dirty_since_ = last_tick_;
    retry_delay_ = std::min(retry_delay_ * 2.0, kMaxRetryDelaySeconds);
    return false;
  }
  dirty_ = false;
  dirty_since_.reset();
  retry_delay_ = kSaveDelaySeconds;
  not_saving_.clear();
  return true;
}

void PrefsStore::Tick(double real_seconds_now) {
  last_tick_ = real_seconds_now;
  if (!dirty_ || !is_open()) return;
  if (!dirty_since_) {
    dirty_since_ = real_seconds_now;  // changed before the first frame
    return;
  }
  if (real_seconds_now - *dirty_since_ >= retry_delay_) Save();
}

OpenResult PrefsStore::Open(const std::string& path) {
  Close();
  values_.clear();
  dirty_ = false;
  dirty_since_.reset();
  retry_delay_ = kSaveDelaySeconds;
  open_failed_ = false;
  not_saving_.clear();
  OpenResult result;
  if (auto failure = Lock(path)) {
    result = *failure;
  } else {
    RemoveStrayTemp();
    result = Load();
  }
  if (!result.ok()) {
    Unlock();
    open_failed_ = true;
    not_saving_ = result.message;
  } else if (!FolderWritable(path)) {
    // It loads, but no save can land (they go through a new file in the folder): say so now
    // rather than at the first save.
    not_saving_ = "the save folder of " + path + " cannot be written";
  }
  return result;
}

bool PrefsStore::Close() {
  if (open_failed_) return false;
  if (!is_open()) return true;
  const bool saved = Save();
  Unlock();
  return saved;
}

std::optional<OpenResult> PrefsStore::Lock(const std::string& path) {
  // An empty path would put the lock file in the working folder.
  if (path.empty()) return Report(OpenStatus::Failed, "no save file given");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code made;
  if (!folder.empty()) std::filesystem::create_directories(folder, made);

  const std::string lock_path = path + ".lock";
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  lock_writable_ = fd >= 0;
  const int create_error = errno;
  // In a read-only folder an existing lock file still locks (flock needs no write access).
  if (fd < 0 && (create_error == EACCES || create_error == EROFS))
    fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Report(OpenStatus::Failed, LockFailure(path, create_error, errno, made));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    const std::string holder = HolderOf(fd);
    ::close(fd);
    if (err == EWOULDBLOCK) {
      return Report(OpenStatus::InUse, "save file " + path + " is in use by another process" +
                                           (holder.empty() ? "" : " (pid " + holder + ")"));
    }
    return Report(OpenStatus::Failed, "cannot lock save file " + path + ": " + std::strerror(err));
  }
  lock_fd_ = fd;
  path_ = path;
  if (lock_writable_) {
    // Who holds the save, for the message a second game shows; cleared again on release.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
      // Only the message of a second game would lack the pid; the lock itself holds.
    }
  }
  return std::nullopt;
}

void PrefsStore::RemoveStrayTemp() const {
  // Only an interrupted save leaves one; we hold the lock, so no writer is using it.
  const std::string temp = TempPathFor(path_);
  if (!Exists(temp)) return;
  if (::unlink(temp.c_str()) == 0) {
    Log::Warning("removed the temporary file of an interrupted save: " + temp);
  }
}

OpenResult PrefsStore::Load() {
  const ReadResult read = ReadWholeFile(path_);
  if (!read.contents) {
    if (read.error == ENOENT) return {OpenStatus::Created, ""};
    if (read.error == EISDIR)
      return Report(OpenStatus::Failed, "save file " + path_ + " is a folder, not a file");
    return Report(OpenStatus::Failed,
                  "cannot read save file " + path_ + ": " + std::strerror(read.error));
  }
  std::string error;
  auto values = ParsePrefs(*read.contents, &error);
  if (!values) return MoveAside(error);
  values_ = std::move(*values);
  return {OpenStatus::Loaded, ""};
}

OpenResult PrefsStore::MoveAside(const std::string& reason) {
  // Keep every damaged file: pick the first free number rather than overwrite an older one.
  int n = 1;
  while (Exists(path_ + ".corrupt-" + std::to_string(n))) ++n;
  const std::string aside = path_ + ".corrupt-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    return Report(OpenStatus::Failed,
                  "save file " + path_ + " is damaged (" + reason +
                      ") and could not be moved aside: " + std::strerror(errno));
  }
  return Report(OpenStatus::Recovered, "save file " + path_ + " is damaged (" + reason +
                                           "); moved it to " + aside + " and started empty");
}

void PrefsStore::Unlock() {
  if (lock_fd_ >= 0 && lock_writable_ && ::ftruncate(lock_fd_, 0) != 0) {
    // A stale pid is only ever shown beside a held lock, so a failed clear is harmless.
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);  // closing the descriptor releases the flock
  lock_writable_ = false;
  lock_fd_ = -1;
  path_.clear();
}

ScopedGlobalPrefs::ScopedGlobalPrefs(PrefsStore& store) : previous_(GlobalOverride()) {
  GlobalOverride() = &store;
}

ScopedGlobalPrefs::~ScopedGlobalPrefs() {
  GlobalOverride() = previous_;
}

}  // namespace hg
