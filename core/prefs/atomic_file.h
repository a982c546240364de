#pragma once
// Whole-file replacement that never leaves a torn file: a crash at any point leaves either the
// old contents or the new ones.

#include <optional>
#include <string>
#include <string_view>

#include "core/prefs/file_ops.h"

namespace hg {

/// The temporary file a write of `path` goes through (beside it, so the rename stays atomic).
std::string TempPathFor(const std::string& path);

/// Writes `data` to the temporary file, syncs it, renames it over `path` and syncs the folder.
/// On failure returns false with the failing step and reason in `error`, and removes the
/// temporary file; `path` then holds the old contents, or the new ones when only the folder
/// sync failed.
bool WriteFileAtomically(FileOps& ops, const std::string& path, std::string_view data,
                         std::string* error);

/// Outcome of reading a whole file.
struct ReadResult {
  std::optional<std::string> contents;  ///< absent when the file could not be read
  int error = 0;                        ///< errno of the failure (ENOENT for a missing file)
};

/// Reads the whole file at `path`: a regular file of at most 64 MiB. A folder fails with EISDIR,
/// any other kind of file (a pipe, a device) with EINVAL, a larger file with EFBIG.
ReadResult ReadWholeFile(const std::string& path);

}  // namespace hg
