// hollowgate: the game, windowed or --headless, the content check (--check) and the level
// designer's commands (--list-kinds, --map).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/designer/designer_commands.h"
#include "app/game_session.h"
#include "app/headless/headless_runner.h"
#include "app/headless/log_printer.h"
#include "app/headless/options.h"
#include "core/log/log.h"

#if defined(HG_HAVE_DESKTOP)
#include "app/desktop/scene_map.h"
#include "app/desktop_entry.h"
#endif

namespace {

int RunGame(const hg::Options& options) {
  hg::GameSession session(options);
  if (options.mode == hg::Options::Mode::Headless) return hg::RunHeadless(session, options);
#if defined(HG_HAVE_DESKTOP)
  return hg::RunDesktop(session, options);
#else
  if (!options.record.empty()) {
    // Played on as headless, the run would end without the file the player asked for.
    std::fprintf(stderr, "hollowgate: --record needs the window, which this build does not have\n");
    return hg::kExitUsage;
  }
  hg::Log::Warning(
      "This build has no window (built without the desktop front end): running headless");
  return hg::RunHeadless(session, options);
#endif
}

int RunMapCommand(const hg::Options& options) {
#if defined(HG_HAVE_DESKTOP)
  return hg::RunSceneMap(options);
#else
  (void)options;
  hg::Log::Error("--map draws with the desktop renderer, which this build does not have");
  return hg::kExitFailed;
#endif
}

// Fills in the content folder when --content is not given; false, after naming every folder
// tried, when there is none.
bool ResolveContent(hg::Options& options) {
  if (!options.content.empty() || options.mode == hg::Options::Mode::ListKinds) return true;
  const hg::ContentSearch search = hg::FindContentDir();
  if (search.found.empty()) {
    std::fprintf(stderr, "hollowgate: %s\n", search.Error().c_str());
    return false;
  }
  options.content = search.found;
  return true;
}

#if defined(HG_HAVE_DESKTOP)
// A window needs a display, unless an off-screen run was asked for: a screenshot, or a video
// driver chosen through SDL_VIDEODRIVER. Without one the window would open nowhere and the run
// would go on showing nothing.
bool CanShowWindow(const hg::Options& options) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return !options.screenshot.empty();
}
#endif

int Run(hg::Options options) {
  if (!ResolveContent(options)) return hg::kExitFailed;
#if defined(HG_HAVE_DESKTOP)
  if (options.mode == hg::Options::Mode::Windowed && !CanShowWindow(options)) {
    std::fprintf(stderr, "hollowgate: no display: run with --headless\n");
    return hg::kExitUsage;
  }
#endif
  switch (options.mode) {
    case hg::Options::Mode::Check:
      return hg::RunCheck(options);
    case hg::Options::Mode::ListKinds:
      return hg::RunListKinds(options);
    case hg::Options::Mode::Map:
      return RunMapCommand(options);
    case hg::Options::Mode::Windowed:
    case hg::Options::Mode::Headless:
      break;
  }
  return RunGame(options);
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
    code = Run(options);
  }
  if (log_file != nullptr) std::fclose(log_file);
  return code;
}
