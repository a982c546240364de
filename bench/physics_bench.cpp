// Per-frame physics costs: ray casts against a level-sized set of colliders, and one physics
// step's trigger bookkeeping with many triggers and a few moving bodies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/physics/collider.h"
#include "core/physics/physics.h"
#include "core/physics/physics_kinds.h"
#include "core/physics/rigid_body.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace {

// A small deterministic generator, so every run measures the same scene.
struct Lcg {
  uint32_t state = 12345;
  // The unsigned product wraps modulo 2^32. The shift keeps the top 24 bits, which a float holds
  // exactly, so the result lies in [0, 1) and never rounds up to 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Lays the boxes on a square grid with a spacing of 4 and a jitter of up to 1 either way: 1000
// boxes give side 32 and cells from 0 to 124 on both axes, 500 give side 23, up to 88 in x and 84
// in z. An added or reordered draw from rng changes every later box and ray.
void PlaceBoxes(hg::Engine& engine, int count, bool triggers, Lcg& rng) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    hg::SceneObject& o = engine.CreateObject("Box");
    o.transform().set_position({static_cast<float>(i % side) * 4 + rng.Range(-1, 1),
                                rng.Range(0, 3),
                                static_cast<float>(i / side) * 4 + rng.Range(-1, 1)});
    auto* box = o.Add<hg::BoxCollider>();
    box->size = {rng.Range(0.5f, 2), rng.Range(0.5f, 2), rng.Range(0.5f, 2)};
    box->isVolume = triggers;
    o.set_layer(i % 4);
  }
}

void BM_Raycast1kColliders(benchmark::State& state) {
  // The benchmark library may call this function several times with growing iteration counts, so
  // registration has to bear repeating. The new engine and generator give each call the same
  // boxes.
  hg::RegisterPhysicsKinds(hg::TypeRegistry::Global());
  hg::Engine engine;
  Lcg rng;
  PlaceBoxes(engine, 1000, false, rng);
  engine.Frame(0.02f);
  int64_t hits = 0;
  for (auto _ : state) {
    const hg::Vec3 origin{rng.Range(0, 128), 1.5f, rng.Range(0, 128)};
    const float angle = rng.Range(0, 6.2831853f);
    hg::RayHit hit;
    // The direction is horizontal and of unit length. The mask has bits 0 to 2 set, while
    // PlaceBoxes puts every fourth box on layer 3.
    const bool found =
        hg::Physics::Raycast(origin, {std::cos(angle), 0, std::sin(angle)}, 20, 0b0111u, hit);
    hits += found ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_ratio"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_Raycast1kColliders);

void BM_TriggerStep500Triggers50Bodies(benchmark::State& state) {
  hg::RegisterPhysicsKinds(hg::TypeRegistry::Global());
  hg::Engine engine;
  Lcg rng;
  PlaceBoxes(engine, 500, true, rng);
  std::vector<hg::Transform*> movers;
  for (int i = 0; i < 50; ++i) {
    hg::SceneObject& o = engine.CreateObject("Mover");
    o.Add<hg::RigidBody>()->isKinematic = true;
    o.Add<hg::SphereCollider>()->radius = 0.4f;
    movers.push_back(&o.transform());
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    // Each body circles through the grid, entering and leaving triggers as it goes.
    for (size_t i = 0; i < movers.size(); ++i) {
      // The phase grows by 0.01 rad a frame, about 0.4 units of travel at radius 40, and
      // neighbouring bodies are 1 rad apart. The circle spans 4 to 84 on both axes, within the
      // grid of 500 boxes.
      const float phase = t * 0.5f + static_cast<float>(i);
      movers[i]->set_position({44 + 40 * std::cos(phase), 1.5f, 44 + 40 * std::sin(phase)});
    }
    engine.Frame(0.02f);  // one physics step per frame
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TriggerStep500Triggers50Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
