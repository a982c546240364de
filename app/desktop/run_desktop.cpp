// The windowed entry point main calls.

#include <cstdio>
#include <memory>

#include "app/designer/scene_watch.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop_entry.h"
#include "app/headless/input_script.h"
#include "core/log/log.h"

namespace hg {
namespace {

std::unique_ptr<InputScript> LoadScript(const Options& options, std::string& error) {
  return options.script.empty() ? nullptr : LoadInputScript(options.script, options.fps, error);
}

// The window's own options (--width, --height, --fullscreen, --touch) are read when the common
// parser has them.
template <class O>
void ApplyDesktopOptions(const O& o, DesktopConfig& c) {
  if constexpr (requires { o.width; }) c.width = o.width;
  if constexpr (requires { o.height; }) c.height = o.height;
  if constexpr (requires { o.fullscreen; }) c.fullscreen = o.fullscreen;
  if constexpr (requires { o.touch; }) c.touch = o.touch;
}

}  // namespace

int RunDesktop(GameSession& session, const Options& options) {
  DesktopConfig config;
  ApplyDesktopOptions(options, config);
  const std::string content = options.content.empty() ? DefaultContentDir() : options.content;
  ApplyCommonOptions(options, content, config);

  std::string error;
  std::unique_ptr<InputScript> script = LoadScript(options, error);
  if (!error.empty()) {
    std::fputs(error.c_str(), stderr);
    return 2;
  }
  int code = 0;
  // --watch; it outlives the session's close (the content it reloaded from stays open until then).
  std::unique_ptr<SceneWatch> watch;
  {
    // The window first: without one there is nothing to start the game in. The app goes before
    // the session closes, as it holds the session's engine.
    DesktopApp app(session.engine(), config);
    if (!app.Open(error)) {
      std::fprintf(stderr, "hollowgate: %s\n", error.c_str());
      return 1;
    }
    app.set_scriptFeeder(script.get());
    if (!session.Begin()) return 1;
    if (options.watch) watch = std::make_unique<SceneWatch>(session, 0);
    code = app.Run([&session, &watch](float dt) {
      session.Frame(dt);
      if (watch) watch->AfterFrame();
    });
    if (script) {
      script->Finish(app.framesRun());
      if (script->failed()) {
        Log::Error(script->failure());
        code = 1;
      }
    }
  }
  if (!session.Close() && code == 0) code = 1;
  return code;
}

}  // namespace hg
