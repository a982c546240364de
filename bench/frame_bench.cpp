// Frame time of the windowed front end at 1280 x 720, drawn with software OpenGL under a virtual
// display, per quality level (0, 1, 2): each shipped demo (DoorsDemo, LocksDemo) loaded through
// the game session (the player standing at its start, as the game opens it, carrying a lit
// flashlight: one is added to the camera when the scene has none, so that the beam and its shadow
// map are counted); the two levels (GamePlayScn_1_Easy, GamePlayScn_1_Difficult) loaded the same
// way with play started (the story skipped: the player in the lobby, torch lit); and a synthetic
// lit room with a few hundred primitives, 8 point lights, particles and a UI overlay.
//
// Each case reports the median wall time of a frame (median_ms, drawing finished) and the CPU
// time of every thread of the process per frame (cpu_ms: the game's and the driver's rasteriser
// threads together). Figures only: run under `xvfb-run -a -s "-screen 0 1280x720x24"` (for a
// two-core phone-class figure: `LP_NUM_THREADS=2 taskset -c 0,1 ...`). HG_CONTENT_DIR overrides
// the content folder (default: content/ beside this file's folder); HG_FRAME_BENCH_SHOTS=DIR
// writes each scene case's last frame there as NAME_qLEVEL.png, to compare looks;
// HG_FRAME_BENCH_LAMP_SHADOWS=1 switches shadows on for every point light of the scene (what
// turning on the lamps' `shadows` flag in content would cost; the nearest take the maps).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/screenshot.h"
#include "app/game_session.h"
#include "app/headless/options.h"
#include "core/render/camera.h"
#include "core/render/flashlight.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/particle_effect.h"
#include "core/render/quality.h"
#include "core/render/render_state.h"
#include "core/ui/canvas.h"
#include "core/ui/text.h"
#include "scene_fx/event_script.h"

namespace hg {
namespace {

struct BenchScene {
  Engine engine;
  Material stone{"Stone", {0.6f, 0.6f, 0.62f, 1}};
  Material sky{"Sky", {0.1f, 0.12f, 0.2f, 1}};
  int objects = 0;

  BenchScene() {
    SceneObject& cam = engine.CreateObject("Camera");
    cam.transform().set_position({0, 3, -14});
    cam.transform().set_euler({12, 0, 0});
    cam.Add<Camera>()->main = true;
    SceneObject& sun = engine.CreateObject("Sun");
    sun.transform().set_euler({50, 30, 0});
    sun.Add<Light>()->type = LightType::Directional;
    const PrimitiveMesh meshes[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                    PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule};
    for (int z = 0; z < 16; ++z) {
      for (int x = 0; x < 16; ++x) {
        SceneObject& o = engine.CreateObject("Prop");
        o.transform().set_position({-12 + x * 1.6f, 0.5f, -4 + z * 1.6f});
        o.transform().set_localScale({0.8f, 0.8f, 0.8f});
        auto* r = o.Add<MeshView>();
        r->mesh = meshes[(x + z) % 4];
        r->set_sharedMaterial(&stone);
      }
    }
    for (int i = 0; i < 4; ++i) {
      SceneObject& floor = engine.CreateObject("Floor");
      floor.transform().set_position({-5 + 10.0f * (i % 2), 0, 1 + 10.0f * (i / 2)});
      floor.Add<MeshView>()->mesh = PrimitiveMesh::Plane;
    }
    for (int i = 0; i < 8; ++i) {
      SceneObject& l = engine.CreateObject("Lamp");
      l.transform().set_position({-10 + i * 3.0f, 2, 4});
      Light* light = l.Add<Light>();
      light->color = {1, 0.7f, 0.4f, 1};
      light->range = 7;
    }
    SceneObject& fx = engine.CreateObject("Embers");
    fx.transform().set_euler({-90, 0, 0});
    fx.Add<ParticleEffect>()->emissionRate = 80;
    engine.system<RenderState>().settings.skybox = &sky;
    engine.system<RenderState>().settings.fog = true;
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>();
    SceneObject& t = engine.CreateObject("Clock", &canvas);
    t.Add<Text>()->text = "03:59";
    objects = static_cast<int>(engine.objects().size());
  }
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times `app.Step` (frame and drawing, finished) after a warm-up: the median wall time in
// milliseconds into median_ms, the process's CPU time per frame into cpu_ms.
template <class Frame>
void TimeFrames(benchmark::State& state, DesktopApp& app, const Frame& frame) {
  for (int i = 0; i < 30; ++i) app.Step(frame, 1.0f / 60);  // warm caches and shaders
  glFinish();
  std::vector<double> ms;
  ms.reserve(1024);
  const double cpu0 = CpuSeconds();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    app.Step(frame, 1.0f / 60);
    glFinish();  // count the drawing, not just its submission
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double cpu = CpuSeconds() - cpu0;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["cpu_ms"] = ms.empty() ? 0 : cpu * 1000 / static_cast<double>(ms.size());
}

std::string ContentDir() {
  if (const char* dir = std::getenv("HG_CONTENT_DIR"); dir != nullptr && *dir != '\0') return dir;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

// Writes the next frame to HG_FRAME_BENCH_SHOTS/NAME.png when that variable is set.
template <class Frame>
void WriteShot(DesktopApp& app, const Frame& frame, const std::string& name) {
  const char* dir = std::getenv("HG_FRAME_BENCH_SHOTS");
  if (dir == nullptr || *dir == '\0') return;
  app.CaptureNextFrame();
  app.Step(frame, 1.0f / 60);
  std::string error;
  const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
  if (!WritePng(app.lastPixels(), path, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

constexpr const char* kDemos[] = {"DoorsDemo", "LocksDemo"};
constexpr const char* kLevels[] = {"GamePlayScn_1_Easy", "GamePlayScn_1_Difficult"};

// One scene loaded through the game session at a quality level; `start_play` skips a level's
// story as its last dialog button does (the PlayStart script), so the player's view is timed.
void SceneFrame(benchmark::State& state, const char* scene, int level, bool start_play) {
  state.SetLabel(std::string(scene) + " quality " + std::to_string(level));
  const std::filesystem::path save_dir =
      std::filesystem::temp_directory_path() / "hollowgate_frame_bench";
  std::filesystem::remove_all(save_dir);  // a fresh save: the scene starts as on a first visit
  Options options;
  options.content = ContentDir();
  options.scene = scene;
  options.seed = 1;
  options.prefs = (save_dir / "prefs.json").string();
  GameSession session(options);
  DesktopConfig config;
  config.hidden = true;
  ApplyCommonOptions(options, options.content, config);
  DesktopApp app(session.engine(), config);
  std::string error;
  if (!app.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!session.Begin()) {
    state.SkipWithError((std::string(scene) + " does not load from " + options.content).c_str());
    return;
  }
  const auto frame = [&](float dt) { session.Frame(dt); };
  if (start_play) {
    app.Step(frame, 1.0f / 60);
    SceneObject* start = session.engine().Find("PlayStart");
    EventScript* script = start != nullptr ? start->Find<EventScript>() : nullptr;
    if (script == nullptr) {
      state.SkipWithError((std::string(scene) + " has no PlayStart script").c_str());
      return;
    }
    script->DoSomeThing();
  }
  if (SceneObject* cam = session.engine().Find("Camera");
      cam != nullptr && cam->FindInChildren<Flashlight>(true) == nullptr) {
    cam->Add<Flashlight>();
  }
  if (const char* lamps = std::getenv("HG_FRAME_BENCH_LAMP_SHADOWS");
      lamps != nullptr && std::string(lamps) == "1") {
    for (Light* light : session.engine().system<RenderState>().lights()) {
      if (light->type == LightType::Point) light->shadows = true;
    }
  }
  Quality::SetQualityLevel(level);
  TimeFrames(state, app, frame);
  state.counters["objects"] = static_cast<double>(session.engine().objects().size());
  state.counters["meshes"] = static_cast<double>(app.renderFrame().items.size());
  state.counters["lights"] = static_cast<double>(app.renderFrame().lights.size());
  state.counters["particles"] = static_cast<double>(app.renderFrame().billboards.size());
  state.counters["draw_calls"] = app.sceneRenderer()->drawCalls();
  state.counters["shadow_maps"] = app.sceneRenderer()->shadowMapsDrawn();
  WriteShot(app, frame, std::string(scene) + "_q" + std::to_string(level));
}

// Args: the demo (index into kDemos) and the quality level.
void BM_DemoFrame(benchmark::State& state) {
  SceneFrame(state, kDemos[state.range(0)], static_cast<int>(state.range(1)), false);
}
BENCHMARK(BM_DemoFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Args: the level (index into kLevels) and the quality level.
void BM_LevelFrame(benchmark::State& state) {
  SceneFrame(state, kLevels[state.range(0)], static_cast<int>(state.range(1)), true);
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_WindowedFrame(benchmark::State& state) {
  BenchScene scene;
  Quality::SetQualityLevel(static_cast<int>(state.range(0)));
  DesktopConfig config;
  config.hidden = true;
  DesktopApp app(scene.engine, config);
  std::string error;
  if (!app.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto frame = [&](float dt) { scene.engine.Frame(dt); };
  TimeFrames(state, app, frame);
  state.counters["objects"] = scene.objects;
  state.counters["draw_calls"] = app.sceneRenderer()->drawCalls();
}
BENCHMARK(BM_WindowedFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
