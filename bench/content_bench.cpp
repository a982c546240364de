// Scene loading and checking of a generated 10k-object scene. Links: hg_content,
// benchmark::benchmark (and benchmark::benchmark_main).

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/generated_scene.h"
#include "core/content/content_kinds.h"
#include "core/content/json_file.h"
#include "core/content/scene_loader.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace {

const std::string& SceneText() {
  static const std::string text = [] {
    hg::RegisterContentKinds(hg::TypeRegistry::Global());
    return hg::bench::GeneratedScene();
  }();
  return text;
}

void SetObjectsRate(benchmark::State& state) {
  const int objects = hg::bench::kGeneratedObjects;
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
}

// What a scene load costs: parse, then one build that a fault would roll back.
void BM_LoadScene(benchmark::State& state) {
  const std::string& text = SceneText();
  hg::Engine engine;
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const auto scene = hg::ParseContentJson(text, "scenes/Big.json", faults);
    const bool ok = scene && hg::ReplaceScene(engine, nullptr, *scene, "Big", 0, {}, faults);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    if (!ok) state.SkipWithError("the generated scene has faults");
    engine.UnloadSceneObjects();
    state.ResumeTiming();
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// The load as it was before it built once: parse, check in a throwaway engine, then build.
void BM_LoadSceneCheckedFirst(benchmark::State& state) {
  const std::string& text = SceneText();
  hg::Engine engine;
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const auto scene = hg::ParseContentJson(text, "scenes/Big.json", faults);
    bool ok = hg::ValidateScene(nullptr, *scene, "Big", faults);
    ok = ok && hg::BuildScene(engine, nullptr, *scene, "Big", hg::SceneBuildMode::Keep, faults);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    if (!ok) state.SkipWithError("the generated scene has faults");
    engine.UnloadSceneObjects();
    state.ResumeTiming();
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_LoadSceneCheckedFirst)->Unit(benchmark::kMillisecond);

// Building alone (objects, components, values, hooks), from parsed data.
void BM_BuildScene(benchmark::State& state) {
  const std::string& text = SceneText();
  std::vector<hg::ContentFault> parse_faults;
  const nlohmann::json scene = *hg::ParseContentJson(text, "scenes/Big.json", parse_faults);
  hg::Engine engine;
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const bool ok = hg::BuildScene(engine, nullptr, scene, "Big", hg::SceneBuildMode::Keep, faults);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    engine.UnloadSceneObjects();
    state.ResumeTiming();
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

// The check alone, from parsed data: the scratch build that a load runs before the real one.
void BM_ValidateScene(benchmark::State& state) {
  const std::string& text = SceneText();
  std::vector<hg::ContentFault> parse_faults;
  const nlohmann::json scene = *hg::ParseContentJson(text, "scenes/Big.json", parse_faults);
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const bool ok = hg::ValidateScene(nullptr, scene, "Big", faults);
    benchmark::DoNotOptimize(ok);
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_ValidateScene)->Unit(benchmark::kMillisecond);

// Parsing alone, with the content reader's checks: the fast reading, as a clean file gets.
void BM_ParseScene(benchmark::State& state) {
  const std::string& text = SceneText();
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const auto scene = hg::ParseContentJson(text, "scenes/Big.json", faults);
    benchmark::DoNotOptimize(scene);
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMillisecond);

// The exact reader alone: what a file with a fault (or a build without the fast reader) gets.
void BM_ParseSceneExact(benchmark::State& state) {
  const std::string& text = SceneText();
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const auto scene = hg::ParseContentJsonExact(text, "scenes/Big.json", faults);
    benchmark::DoNotOptimize(scene);
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_ParseSceneExact)->Unit(benchmark::kMillisecond);

// What --check does per scene file: parse and validate.
void BM_CheckScene(benchmark::State& state) {
  const std::string& text = SceneText();
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    const auto scene = hg::ParseContentJson(text, "scenes/Big.json", faults);
    const bool ok = hg::ValidateScene(nullptr, *scene, "Big", faults);
    benchmark::DoNotOptimize(ok);
  }
  SetObjectsRate(state);
}
BENCHMARK(BM_CheckScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
