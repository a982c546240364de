#pragma once
// Which names may stand for content files: scene, template and asset file names are looked up
// inside the content folder only, so a name can never reach a path outside it.

#include <string>
#include <string_view>

namespace hg {

/// True for a plain file stem: 1..128 characters, no '/', '\\', NUL or control characters, not
/// "." or "..", not starting with '.' and no ".." anywhere. Everything else is refused.
bool IsSafeContentName(std::string_view name);

/// True for a relative path of safe names joined by '/' ("audio/door.wav"): never absolute,
/// never "..", so it stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view path);

/// `name` quoted for a message, with control characters shown as '?'.
std::string QuoteName(std::string_view name);

}  // namespace hg
