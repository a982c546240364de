// hollowgate: the game, windowed or --headless, and the content check (--check).

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless/headless_runner.h"
#include "app/headless/log_printer.h"
#include "app/headless/options.h"
#include "core/log/log.h"

#if defined(HG_HAVE_DESKTOP)
#include "app/desktop_entry.h"
#endif

namespace {

int RunGame(const hg::Options& options) {
  hg::GameSession session(options);
  if (options.mode == hg::Options::Mode::Headless) return hg::RunHeadless(session, options);
#if defined(HG_HAVE_DESKTOP)
  return hg::RunDesktop(session, options);
#else
  hg::Log::Warning(
      "This build has no window (built without the desktop front end): running headless");
  return hg::RunHeadless(session, options);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const hg::ParsedOptions parsed = hg::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hollowgate: %s\n\n%s", parsed.error.c_str(), hg::UsageText().c_str());
    return hg::kExitUsage;
  }
  const hg::Options& options = parsed.options;
  if (options.help) {
    std::fputs(hg::UsageText().c_str(), stdout);
    return hg::kExitOk;
  }
  std::FILE* log_file = nullptr;
  if (!options.logFile.empty()) {
    log_file = std::fopen(options.logFile.c_str(), "w");
    if (log_file == nullptr) {
      std::fprintf(stderr, "hollowgate: cannot write the log file '%s'\n", options.logFile.c_str());
      return hg::kExitUsage;
    }
  }
  int code = hg::kExitOk;
  {
    const hg::LogPrinter printer(log_file, options.logFrames);
    code = options.mode == hg::Options::Mode::Check ? hg::RunCheck(options) : RunGame(options);
  }
  if (log_file != nullptr) std::fclose(log_file);
  return code;
}
