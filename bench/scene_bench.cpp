// Per-scene figures of the shipped content, headless, as the game runs it (a GameSession, the
// player standing, no input): the frame's median over 10,000 frames, the allocations of a steady
// frame, the scene's load time (read, check and build, nothing cached) and the process's peak
// memory. One benchmark per scene of the build list: BM_SceneFrame/<scene>, BM_SceneLoad/<scene>.
//
//   HG_CONTENT_DIR   the content folder (default: content/ beside this file's folder)
//   HG_SCENES        comma-separated scene names (default: every scene of the build list)
//   HG_FRAMES        frames per frame figure (default 10000)
//   HG_ALLOC_TRACE   1: a backtrace of each allocation of the counted frames, on stderr
//
// `scene_bench --run SCENE FRAMES` loads SCENE and runs FRAMES frames with no timing at all:
// what scripts/bench-callgrind counts instructions of (a scene that moves on to another scene
// is counted as it goes, as the game would run it).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless/options.h"
#include "bench/alloc_counter.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"

namespace hg {
namespace {

constexpr float kDt = 1.0f / 60;
// Frames before the figures: first-frame hooks, buffers growing to their size, start-up routines.
constexpr int kWarmUp = 120;

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

std::string ContentDir() {
  return EnvOr("HG_CONTENT_DIR",
               (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
}

// A fresh save for each session, so every scene starts as on a first visit.
Options SceneOptions(const std::string& scene) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "hollowgate_scene_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir / "prefs.json");
  Options options;
  options.mode = Options::Mode::Headless;
  options.content = ContentDir();
  options.scene = scene;
  options.seed = 1;
  options.ads = AdsMode::Skip;
  options.prefs = (dir / "prefs.json").string();
  return options;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Google Benchmark's own loop decides nothing here: each figure is a fixed run whose median is
// reported, so the per-frame figure is one frame's cost, not an average that a slow outlier skews.
void MeasureFrame(benchmark::State& state, const std::string& scene) {
  const Options options = SceneOptions(scene);
  GameSession session(options);
  if (!session.Begin()) {
    state.SkipWithError(("the scene does not load: " + scene).c_str());
    return;
  }
  const int frames = std::stoi(EnvOr("HG_FRAMES", "10000"));
  for (int i = 0; i < kWarmUp; ++i) session.Frame(kDt);
  std::vector<double> us;
  us.reserve(static_cast<size_t>(frames));
  const bool trace = EnvOr("HG_ALLOC_TRACE", "0") == "1";
  if (trace) bench::TraceAllocations(true);
  const uint64_t allocs_before = bench::Allocations();
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      session.Frame(kDt);
      const auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
  }
  const uint64_t allocs = bench::Allocations() - allocs_before;
  if (trace) bench::TraceAllocations(false);
  const Engine& engine = session.engine();
  state.counters["median_us"] = Median(us);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  // 1 when the scene moved on to another during the run: the figure then covers both.
  state.counters["left_scene"] = engine.activeSceneName() == scene ? 0 : 1;
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void MeasureLoad(benchmark::State& state, const std::string& scene) {
  const Options options = SceneOptions(scene);
  GameSession session(options);
  if (!session.Begin()) {
    state.SkipWithError(("the scene does not load: " + scene).c_str());
    return;
  }
  SceneService& scenes = SceneService::Of(session.engine());
  std::vector<double> ms;
  for (auto _ : state) {
    scenes.set_content(session.content());  // forget the checked copy: read and check again
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = scenes.LoadNow(scene);
    const auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError(("the scene does not load again: " + scene).c_str());
      return;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  state.counters["median_ms"] = Median(ms);
}

std::vector<std::string> Scenes() {
  std::vector<std::string> out;
  const std::string list = EnvOr("HG_SCENES", "");
  if (!list.empty()) {
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
      if (!name.empty()) out.push_back(name);
    }
    return out;
  }
  std::vector<ContentFault> faults;
  const auto content = ContentLibrary::Open(ContentDir(), faults);
  return content->buildList().scenes();
}

// --run SCENE FRAMES: the plain run that instruction counters measure.
int RunPlain(const std::string& scene, int frames) {
  const Options options = SceneOptions(scene);
  GameSession session(options);
  if (!session.Begin()) {
    std::fprintf(stderr, "scene_bench: the scene does not load: %s\n", scene.c_str());
    return 1;
  }
  for (int i = 0; i < frames; ++i) session.Frame(kDt);
  return 0;
}

}  // namespace
}  // namespace hg

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--run") {
    return hg::RunPlain(argv[2], std::atoi(argv[3]));
  }
  // The game's own lines stay out of the figures' way; errors still show.
  hg::Log::AddSink([](const hg::LogEntry& e) {
    if (e.level == hg::LogLevel::Error) std::fprintf(stderr, "[error] %s\n", e.text.c_str());
  });
  for (const std::string& scene : hg::Scenes()) {
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + scene).c_str(), hg::MeasureFrame, scene)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SceneLoad/" + scene).c_str(), hg::MeasureLoad, scene)
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
