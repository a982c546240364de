/*
 * Drives a game session without a window, at a frame length fixed by the options, and turns the
 * outcome into an exit code; a second entry checks a content folder without a session. An input
 * script is parsed before the session starts, feeds input during the frames, and is asked for its
 * verdict after the last one.
 */
#include "app/headless/headless_runner.h"

#include <cstdio>
#include <memory>

#include "app/designer/scene_watch.h"
#include "app/headless/input_script.h"
#include "app/register_all_kinds.h"
#include "core/content/content_check.h"
#include "core/log/log.h"

namespace hg {
namespace {

// Parses the script before anything runs, so bad lines cost no run at all.
std::unique_ptr<InputScript> LoadScript(const Options& options, bool& ok) {
  ok = true;
  // Null with ok true means that no script was asked for; null with ok false means that it could
  // not be used.
  if (options.script.empty()) return nullptr;
  std::string error;
  std::unique_ptr<InputScript> script = LoadInputScript(options.script, options.fps, error);
  if (!script) {
    std::fputs(error.c_str(), stderr);
    ok = false;
  }
  return script;
}

bool LimitReached(const Engine& engine, const Options& options) {
  if (options.frames && engine.time().frameNumber >= *options.frames) return true;
  return !options.untilScene.empty() && engine.activeSceneName() == options.untilScene;
}

}  // namespace

int RunHeadless(GameSession& session, const Options& options) {
  bool script_ok = true;
  std::unique_ptr<InputScript> script = LoadScript(options, script_ok);
  if (!script_ok) return kExitUsage;
  if (!options.screenshot.empty()) Log::Warning("--screenshot is ignored in headless runs");
  if (!session.Begin()) {
    session.Close();
    return kExitFailed;
  }
  Engine& engine = session.engine();
  // The engine is given a bare pointer, so it is cleared below: the script dies on return, before
  // the caller's session does.
  if (script) engine.set_inputFeeder(script.get());
  // --watch keeps frames to the clock, so that edits on disk land during the run.
  const std::unique_ptr<SceneWatch> watch =
      options.watch ? std::make_unique<SceneWatch>(session, options.fps) : nullptr;
  const auto dt = static_cast<float>(1.0 / options.fps);
  // The limits are tested before each frame, so one already met after Begin runs no frame.
  while (!LimitReached(engine, options) && !engine.quitRequested()) {
    session.Frame(dt);
    if (watch) watch->AfterFrame();
  }

  int code = kExitOk;
  const int64_t last_frame = engine.time().frameNumber;
  if (script) {
    // Must come before failed(): it turns checks that were never reached into a failure.
    script->Finish(last_frame);
    engine.set_inputFeeder(nullptr);
    if (script->failed()) {
      Log::Error(script->failure());
      code = kExitFailed;
    }
  }
  // Skipped after a script failure, which has already logged its reason and may itself have ended
  // the run early.
  if (code == kExitOk && !options.untilScene.empty() &&
      engine.activeSceneName() != options.untilScene) {
    Log::Error("The run stopped at frame " + std::to_string(last_frame) + " before scene '" +
               options.untilScene + "' was active");
    code = kExitFailed;
  }
  if (!session.Close()) code = kExitFailed;
  return code;
}

int RunCheck(const Options& options) {
  RegisterAllKinds();
  const std::string dir = options.content.empty() ? DefaultContentDir() : options.content;
  const ContentCheckReport report = CheckContent(dir);
  for (const ContentFault& f : report.faults) std::printf("%s\n", f.ToString().c_str());
  std::printf("%s: %d scenes, %d templates, %d assets: %zu %s\n", dir.c_str(), report.scenes,
              report.templates, report.assets, report.faults.size(),
              report.faults.size() == 1 ? "fault" : "faults");
  return report.ok() ? kExitOk : kExitFailed;
}

}  // namespace hg
