/*
 * Decides by plain character tests, without touching the file system, whether a name or relative
 * path may be used for content, and quotes names for messages.
 */
#include "core/content/content_name.h"

namespace hg {
namespace {
// In bytes, for one path segment; a whole path has no limit of its own.
constexpr size_t kMaxNameLength = 128;
}

bool IsSafeContentName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Separators of every platform we ship on, drive letters and control characters.
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Empty segments fail here, which refuses "/door.wav", "audio//door.wav" and "audio/" alike.
    if (!IsSafeContentName(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string QuoteName(std::string_view name) {
  std::string out = "'";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out + "'";
}

}  // namespace hg
