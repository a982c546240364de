// Navigation costs: baking a navmesh for a 40 × 40 m level and one path query across it.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/nav/nav_kinds.h"
#include "core/nav/navigation_system.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace {

// A floor with rows of wall segments and pillars, roughly a building's storey.
void BuildLevel(hg::Engine& engine) {
  hg::RegisterPhysicsKinds(hg::TypeRegistry::Global());
  hg::RegisterNavKinds(hg::TypeRegistry::Global());
  auto box = [&](hg::Vec3 position, hg::Vec3 size) {
    hg::SceneObject& o = engine.CreateObject("Box");
    o.transform().set_position(position);
    o.Add<hg::BoxCollider>()->size = size;
  };
  box({0, -0.5f, 0}, {40, 1, 40});
  for (int row = 0; row < 4; ++row) {
    const float z = -15 + static_cast<float>(row) * 10;
    // A wall with a door gap that moves along from row to row.
    const float gap = -12 + static_cast<float>(row) * 8;
    box({(gap - 1.5f - 20) / 2, 1.5f, z}, {gap - 1.5f + 20, 3, 0.3f});
    box({(gap + 1.5f + 20) / 2, 1.5f, z}, {20 - gap - 1.5f, 3, 0.3f});
    for (int p = 0; p < 6; ++p) {
      box({-17.5f + static_cast<float>(p) * 7, 1.5f, z + 5}, {0.6f, 3, 0.6f});
    }
  }
}

void BM_NavMeshBuild40x40(benchmark::State& state) {
  hg::Engine engine;
  BuildLevel(engine);
  auto& nav = engine.system<hg::NavigationSystem>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav.BuildNavMesh());
  }
  state.counters["polygons"] = nav.navMesh() != nullptr ? nav.navMesh()->polygonCount() : 0;
}
BENCHMARK(BM_NavMeshBuild40x40)->Unit(benchmark::kMillisecond);

void BM_NavPathQueryAcrossLevel(benchmark::State& state) {
  hg::Engine engine;
  BuildLevel(engine);
  auto& nav = engine.system<hg::NavigationSystem>();
  nav.BuildNavMesh();
  std::vector<hg::Vec3> corners;
  corners.reserve(256);
  for (auto _ : state) {
    nav.navMesh()->FindPath({-18, 0, -18}, {18, 0, 18}, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_NavPathQueryAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
