#pragma once
// What the fuzz targets share: the shipped content they build against, a scratch folder of the
// process, and a quiet log. Each target is a libFuzzer entry point (LLVMFuzzerTestOneInput);
// replay_main.cpp runs the same entry points over saved inputs in the ordinary test build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hg::fuzz {

/// The repository's content folder (set by the build).
std::string ContentDir();
/// A folder of this process under the temp folder, made on first use, removed at exit.
const std::string& ScratchDir();
/// Writes `text` to `path`, replacing it.
void WriteFile(const std::string& path, std::string_view text);
/// Drops every log entry (the targets log faults by design) and sets run limits that keep one
/// input quick: a scene of at most 20,000 objects.
void QuietAndBounded();

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace hg::fuzz
