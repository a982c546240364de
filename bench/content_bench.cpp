// Scene loading and checking of a generated 10k-object scene. Links: hg_content,
// benchmark::benchmark (and benchmark::benchmark_main).

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/content/content_kinds.h"
#include "core/content/json_file.h"
#include "core/content/scene_loader.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace {

constexpr int kRoots = 1000;
constexpr int kChildrenPerRoot = 9;  // 10,000 objects in all

// Rooms of ten objects: a root with a log and an input trigger wired to its first child.
std::string GeneratedScene() {
  nlohmann::json objects = nlohmann::json::array();
  int id = 1;
  for (int r = 0; r < kRoots; ++r) {
    const std::string name = "Room_" + std::to_string(r);
    nlohmann::json room = {{"id", id++},
                           {"name", name},
                           {"transform", {{"position", {r, 0, 0}}, {"rotation", {0, 90, 0}}}}};
    room["components"] = {
        {{"kind", "DebugLog"}},
        {{"kind", "DebugInput"},
         {"button", "Fire1"},
         {"OnPressed",
          {{{"target", name + "/Item_0"},
            {"component", "DebugLog"},
            {"call", "Log"},
            {"arg", "hit"}},
           {{"target", name + "/Item_1"}, {"call", "SetActive"}, {"arg", false}}}}}};
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      children.push_back({{"id", id++},
                          {"name", "Item_" + std::to_string(c)},
                          {"tag", "Loot"},
                          {"transform", {{"position", {0, c, 0}}}},
                          {"components", {{{"kind", "DebugLog"}, {"startMessage", ""}}}}});
    }
    room["children"] = std::move(children);
    objects.push_back(std::move(room));
  }
  return nlohmann::json{{"name", "Big"}, {"objects", std::move(objects)}}.dump();
}

const std::string& SceneText() {
  static const std::string text = [] {
    hg::RegisterContentKinds(hg::TypeRegistry::Global());
    return GeneratedScene();
  }();
  return text;
}

void SetObjectsRate(benchmark::State& state) {
  const int objects = kRoots * (kChildrenPerRoot + 1);
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
}

// Parse, check in a throwaway engine, then build for real: what a scene load costs.
void BM_LoadScene(benchmark::State& state) {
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
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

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
