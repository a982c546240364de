#pragma once
// The game's persistent key-value store: 32-bit ints, floats and strings under string keys,
// kept in memory and written whole to one save file that no crash can tear.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/prefs/file_ops.h"
#include "core/prefs/prefs_format.h"

namespace hg {

enum class OpenStatus {
  Loaded,     ///< the save file was read
  Created,    ///< there was no save file; the store starts empty
  Recovered,  ///< the save file was damaged, moved aside as `<file>.corrupt-<n>`; starts empty
  InUse,      ///< another process (or store) holds the file; this store stays memory-only
  Failed,     ///< the file or its lock could not be opened; this store stays memory-only
};

struct OpenResult {
  OpenStatus status = OpenStatus::Failed;
  std::string message;  ///< what happened, for the log or the player; empty when Loaded/Created
  bool ok() const { return status != OpenStatus::InUse && status != OpenStatus::Failed; }
};

/// Each key holds one value of one type. Keys and strings are UTF-8 text of any characters
/// (spaces anywhere included). Main thread only. Without Open the store lives in memory only.
class PrefsStore {
 public:
  /// Oldest unsaved change age, in real seconds, at which Tick writes.
  static constexpr double kSaveDelaySeconds = 1.0;

  PrefsStore() = default;
  /// Closes (saving) if open.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// The store the game uses: the one installed by ScopedGlobalPrefs, else a process-wide one
  /// that is never destroyed (the app Closes it on quit).
  static PrefsStore& Global();

  /// The value under `key`, or `default_value` when the key is absent or holds another type.
  int32_t GetInt(std::string_view key, int32_t default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = "") const;

  /// Stores the value, replacing any value of another type under `key`. Setting the value a
  /// key already holds changes nothing. A key or string that is not valid UTF-8 is refused
  /// with an error in the log (the file could not hold it).
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes now if anything changed since the last write. Returns false (and logs an error)
  /// when the write fails; the values stay and a later Save or Tick retries. A store that was
  /// never opened lives in memory by choice: it has nothing to write and returns true. A store
  /// whose last Open failed (the save is unusable or held by another game) returns false, with
  /// nothing logged beyond the Open's own error: nothing of this run is being saved.
  bool Save();
  /// Called every frame with the real time: writes once the oldest unsaved change is
  /// kSaveDelaySeconds old (measured from the frame before the change). After a failed write
  /// it waits twice as long before the next try, up to 32 s. Allocates nothing when clean.
  void Tick(double real_seconds_now);

  /// Locks `path` for this store (flock on `<path>.lock`, which then holds this process's id)
  /// and loads it, replacing the values in memory. Creates the folder if missing and removes a
  /// stray temporary file. A store that is open on another file is Closed first. When the save
  /// cannot be used, the message names the real cause: a folder that cannot be made or written,
  /// a save file or lock that is a folder, or the process that holds the save
  /// ("save file F is in use by another process (pid 1234)").
  OpenResult Open(const std::string& path);
  /// Saves, then releases the file even when that save fails; the values stay in memory.
  /// Returns the Save result (false after a failed Open, see Save).
  bool Close();

  /// Why progress is not being saved, for telling the player; empty while saving works or the
  /// store was never opened. Set by a failed Open (its message), by opening in a folder that
  /// cannot be written, and by a failed write; a later good write clears the last two.
  const std::string& notSavingReason() const { return not_saving_; }

  bool is_open() const { return lock_fd_ >= 0; }
  /// The save file, empty when memory-only.
  const std::string& path() const { return path_; }
  /// True while there are changes not yet written.
  bool dirty() const { return dirty_; }

  /// Test seam: the file operations writes go through (not owned; default FileOps::System()).
  void SetFileOpsForTesting(FileOps* ops) { ops_ = ops != nullptr ? ops : &FileOps::System(); }

 private:
  template <typename T>
  void Set(std::string_view key, T value);
  void MarkDirty();
  /// Nothing on success, else why the lock failed.
  std::optional<OpenResult> Lock(const std::string& path);
  OpenResult Load();
  OpenResult MoveAside(const std::string& reason);
  void RemoveStrayTemp() const;
  void Unlock();

  PrefsValues values_;
  std::string path_;
  int lock_fd_ = -1;
  FileOps* ops_ = &FileOps::System();
  bool lock_writable_ = false;  // the lock file is ours to write the process id into
  bool open_failed_ = false;
  std::string not_saving_;
  bool dirty_ = false;
  std::optional<double> last_tick_;
  std::optional<double> dirty_since_;
  double retry_delay_ = kSaveDelaySeconds;
};

/// Makes `store` the Global() one for its lifetime (tests), then restores the previous one.
class ScopedGlobalPrefs {
 public:
  explicit ScopedGlobalPrefs(PrefsStore& store);
  ~ScopedGlobalPrefs();
  ScopedGlobalPrefs(const ScopedGlobalPrefs&) = delete;
  ScopedGlobalPrefs& operator=(const ScopedGlobalPrefs&) = delete;

 private:
  PrefsStore* previous_;
};

}  // namespace hg
