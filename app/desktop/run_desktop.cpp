// The windowed entry point main calls.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/designer/scene_watch.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/input_recorder.h"
#include "app/desktop_entry.h"
#include "app/headless/input_script.h"
#include "core/log/log.h"
#include "core/util/random.h"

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

// The driving script's lines as the recording repeats them: each at the frame it runs. The file
// was read and checked by LoadInputScript already.
std::vector<RecordedScriptLine> ScriptLines(const Options& options) {
  std::vector<RecordedScriptLine> lines;
  if (options.script.empty()) return lines;
  std::ifstream in(options.script, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  for (ScriptStep& step : ParseInputScript(text.str(), options.script, options.fps).steps) {
    lines.push_back({step.frame, std::move(step.source)});
  }
  return lines;
}

// --record: refused before anything runs when the file cannot be written (exit 2).
bool OpenRecorder(const Options& options, const std::string& content, InputRecorder& recorder) {
  std::string error;
  if (!recorder.Open(options.record, options.script, error)) {
    std::fprintf(stderr, "hollowgate: %s\n", error.c_str());
    return false;
  }
  RecordingInfo info;
  info.content = content;
  info.scene = options.scene;
  info.seed = options.seed.value_or(Random::kDefaultSeed);
  info.fps = options.fps;
  info.prefs = options.prefs.empty() ? DefaultPrefsPath() : options.prefs;
  std::error_code ec;
  info.prefsExisted = !info.prefs.empty() && std::filesystem::exists(info.prefs, ec);
  info.script = options.script;
  recorder.WriteHeader(info);
  recorder.SetScriptLines(ScriptLines(options));
  return true;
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
  InputRecorder recorder;
  if (!options.record.empty() && !OpenRecorder(options, content, recorder)) return 2;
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
    if (recorder.open()) app.set_recorder(&recorder);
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
    if (recorder.open()) {
      if (!recorder.Finish(app.framesRun(), error)) {
        std::fprintf(stderr, "hollowgate: %s\n", error.c_str());
        code = 1;
      } else {
        Log::Info("recording " + recorder.path());
      }
    }
  }
  if (!session.Close() && code == 0) code = 1;
  return code;
}

}  // namespace hg
