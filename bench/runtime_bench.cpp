// Per-frame costs of the runtime: component updates, routine resumes, events, delayed calls.
// Allocation counts come from a counting global operator new in this binary.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "core/events/scene_event.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Trivial : public GameComponent {
 public:
  void OnFrame() override { ++ticks; }
  int ticks = 0;
};

class Waiter : public GameComponent {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame{};
  }
  void Ping() { ++pings; }
  int pings = 0;
};

// Builds `count` objects with one trivial component each.
void Populate(Engine& engine, int64_t count) {
  for (int64_t i = 0; i < count; ++i) engine.CreateObject("o").Add<Trivial>();
  engine.Frame(kDt);  // starts them
}

void BM_FrameHooks(benchmark::State& state) {
  Engine engine;
  Populate(engine, state.range(0));
  for (auto _ : state) engine.Frame(kDt);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameHooks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  Engine engine;
  SceneObject& o = engine.CreateObject("o");
  Waiter* w = o.Add<Waiter>();
  for (int64_t i = 0; i < state.range(0); ++i) w->StartRoutine(w->Loop());
  engine.Frame(kDt);
  for (auto _ : state) engine.Frame(kDt);
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EventFire(benchmark::State& state) {
  SceneEvent event;
  int hits = 0;
  for (int64_t i = 0; i < state.range(0); ++i) event.AddListener([&hits] { ++hits; });
  for (auto _ : state) {
    event.Fire();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["ns_per_listener"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventFire)->Arg(1)->Arg(8)->Arg(10000);

void BM_DelayedCall(benchmark::State& state) {
  TypeRegistry::Global().Component<Waiter>("BenchWaiter").Op("Ping", &Waiter::Ping);
  Engine engine;
  Waiter* w = engine.CreateObject("o").Add<Waiter>();
  for (auto _ : state) {
    w->CallLater("Ping", 0);
    engine.Frame(kDt);
  }
  benchmark::DoNotOptimize(w->pings);
}
BENCHMARK(BM_DelayedCall);

// Unloading a scene of many root objects (each with a component, some routines and delayed
// calls about) and refusing one (each root destroyed at once, as a refused scene's objects are):
// both must grow linearly. The BigO line reports the fit; compare the per-root times across sizes.
void FillRoots(Engine& engine, int64_t count) {
  for (int64_t i = 0; i < count; ++i) engine.CreateObject("root").Add<Trivial>();
  Waiter* w = engine.CreateObject("waiter").Add<Waiter>();
  for (int i = 0; i < 256; ++i) w->StartRoutine(w->Loop());
  for (int i = 0; i < 64; ++i) w->CallLater("Ping", 100);
}

void BM_UnloadManyRoots(benchmark::State& state) {
  TypeRegistry::Global().Component<Waiter>("BenchWaiter").Op("Ping", &Waiter::Ping);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    FillRoots(*engine, state.range(0));
    state.ResumeTiming();
    engine->UnloadSceneObjects();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnloadManyRoots)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DestroyEachRootNow(benchmark::State& state) {
  TypeRegistry::Global().Component<Waiter>("BenchWaiter").Op("Ping", &Waiter::Ping);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    FillRoots(*engine, state.range(0));
    std::vector<SceneObject*> roots;
    for (Transform* t : engine->RootTransforms()) roots.push_back(&t->sceneObject());
    state.ResumeTiming();
    for (SceneObject* o : roots) engine->DestroyNow(*o);
    benchmark::DoNotOptimize(engine->RootTransforms().size());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyEachRootNow)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Steady state: 10k components and 1k waiting routines allocate nothing per frame.
void BM_SteadyStateAllocations(benchmark::State& state) {
  Engine engine;
  Populate(engine, 10000);
  SceneObject& o = engine.CreateObject("w");
  Waiter* w = o.Add<Waiter>();
  for (int i = 0; i < 1000; ++i) w->StartRoutine(w->Loop());
  for (int i = 0; i < 10; ++i) engine.Frame(kDt);  // let every buffer reach its size
  const uint64_t before = bench::Allocations();
  for (auto _ : state) engine.Frame(kDt);
  const uint64_t after = bench::Allocations();
  state.counters["allocs_per_frame"] =
      static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyStateAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
