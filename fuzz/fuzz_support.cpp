/*
 * Gives the fuzz targets their content path, a per-process scratch folder, a file writer and
 * process-wide run limits.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/content/run_settings.h"
#include "core/log/log.h"

namespace hg::fuzz {

std::string ContentDir() {
  // The environment variable wins over the path compiled in, so a built target can run against
  // another folder.
  if (const char* dir = std::getenv("HG_FUZZ_CONTENT")) return dir;
  return HG_FUZZ_CONTENT_DIR;
}

const std::string& ScratchDir() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* const dir = [] {
    // The process id in the name keeps targets running in parallel out of each other's files.
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / ("hg_fuzz_" + std::to_string(::getpid())))
            .string());
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ignored;
      // The error_code overload reports failure without throwing a filesystem error, since an
      // exception leaving an exit handler would end the process through std::terminate.
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return path;
  }();
  return *dir;
}

void WriteFile(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void QuietAndBounded() {
  // The static initialiser runs once, so repeated calls do not add further sinks.
  static const int sink = Log::AddSink([](const LogEntry&) {});
  (void)sink;
  RunSettings::Global().maxSceneObjects = 20000;
  RunSettings::Global().maxSceneComponents = 100000;
}

}  // namespace hg::fuzz
