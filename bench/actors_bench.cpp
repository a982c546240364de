// A level frame with creatures on navmesh agents and the player's health checks: the whole
// frame's cost divided by the creatures, and the allocations of a steady frame. Allocation
// counts come from a counting global operator new in this binary.

#include <benchmark/benchmark.h>

// The counting allocator below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "actors/actors_kinds.h"
#include "actors/dino_patrol.h"
#include "actors/health_bar_handler.h"
#include "actors/health_manager.h"
#include "actors/player_controls.h"
#include "core/anim/anim_kinds.h"
#include "core/anim/anim_state_machine.h"
#include "core/anim/animation_clip.h"
#include "core/anim/animator.h"
#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/nav/nav_kinds.h"
#include "core/nav/navigation_system.h"
#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/services/service_kinds.h"
#include "core/ui/image.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace hg {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCreatures = 20;
constexpr int kLegs = 4;

// Idle, walk and attack, each swinging the four legs, as the shipped creature's clips do.
struct Moves {
  Moves() {
    for (const char* name : {"Idle", "Walk", "Attack"}) {
      auto clip = std::make_unique<AnimationClip>(name, 0.6f);
      clip->loop = true;
      for (int leg = 0; leg < kLegs; ++leg) {
        AnimationTrack track;
        track.path = "Leg" + std::to_string(leg);
        track.rotation = {{0, Quat::Euler({-30, 0, 0})},
                          {0.3f, Quat::Euler({30, 0, 0})},
                          {0.6f, Quat::Euler({-30, 0, 0})}};
        clip->tracks.push_back(track);
      }
      machine.states.push_back({name, clip.get(), 1});
      clips.push_back(std::move(clip));
    }
    machine.parameters.push_back({"CreatureMove", 0});
    for (int i = 0; i < 3; ++i) {
      AnimatorTransition t;
      t.to = machine.states[static_cast<size_t>(i)].name;
      t.conditions.push_back({"CreatureMove", AnimatorConditionMode::Equals, i});
      machine.transitions.push_back(t);
    }
  }
  std::vector<std::unique_ptr<AnimationClip>> clips;
  AnimStateMachine machine{"CreatureMoves"};
};

// A 40 × 40 m floor with a few walls, the player with its game health, blood overlay and the
// HUD's bars, and `kCreatures` creatures (agent, animator with four animated legs,
// contact volume) on waypoint loops of their own.
class Level {
 public:
  Level(float chase_radius, bool player_moves) : player_moves_(player_moves) {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterNavKinds(r);
    RegisterAnimKinds(r);
    RegisterUiKinds(r);
    RegisterServiceKinds(r);
    RegisterFlowKinds(r);
    RegisterActorsKinds(r);
    Box({0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 3; ++i) Box({-10.0f + 10 * i, 1.5f, 4.0f - 4 * i}, {8, 3, 0.3f});
    SceneObject& player = engine.CreateObject("Player");
    player_ = &player;
    player.set_tag("Player");
    player.transform().set_position({0, 0, -18});
    player.Add<CharacterBody>()->center = {0, 1, 0};
    auto& controls = *player.Add<PlayerControls>();
    controls.BloodSplash = engine.CreateObject("Blood").Add<Image>();
    SceneObject& hud = engine.CreateObject("Hud");
    auto& health = *hud.Add<HealthManager>();
    health.healthBar = hud.Add<Image>();
    health.bloodSplash = engine.CreateObject("LowHealth").Add<Image>();
    health.player = &player;
    hud.Add<HealthBarHandler>();
    engine.system<NavigationSystem>().BuildNavMesh();
    for (int i = 0; i < kCreatures; ++i) Creature(i, chase_radius);
    // Steady state: every creature has walked its loop a few times.
    for (int i = 0; i < 1200; ++i) Step();
  }

  /// Moves the player round a circle of 12 m at 4 m/s, so that chasers never settle.
  void MovePlayer() {
    angle_ += 4 * kDt / 12;
    player_->transform().set_position({12 * std::cos(angle_), 0, 12 * std::sin(angle_)});
  }
  void Step() {
    if (player_moves_) MovePlayer();
    engine.Frame(kDt);
  }
  /// Creatures that moved in the last frame.
  int Moving() const {
    int moving = 0;
    for (const NavAgent* a : engine.FindAll<NavAgent>()) moving += Length(a->velocity()) > 0;
    return moving;
  }

  Engine engine;

 private:
  void Box(Vec3 position, Vec3 size) {
    SceneObject& o = engine.CreateObject("Box");
    o.transform().set_position(position);
    o.Add<BoxCollider>()->size = size;
  }
  SceneObject& Waypoint(Vec3 at) {
    SceneObject& w = engine.CreateObject("Waypoint");
    w.transform().set_position(at);
    return w;
  }
  void Creature(int i, float chase_radius) {
    const float x = -17.0f + 1.7f * static_cast<float>(i);
    SceneObject& c = engine.CreateObject("Creature");
    c.set_tag("Crawler");
    c.transform().set_position({x, 0, 12});
    c.Add<NavAgent>()->speed = 3;
    c.Add<Animator>()->controller = &moves_.machine;
    auto& volume = *c.Add<SphereCollider>();
    volume.isVolume = true;
    volume.radius = 0.9f;
    for (int leg = 0; leg < kLegs; ++leg) engine.CreateObject("Leg" + std::to_string(leg), &c);
    auto& patrol = *c.Add<DinoPatrol>();
    patrol.attackMode = true;
    patrol.AnimationState = "CreatureMove";
    patrol.attackDistance = 1;
    patrol.attackRadius = chase_radius;
    for (Vec3 p : {Vec3{x, 0, 16}, Vec3{x + 1.5f, 0, 8}, Vec3{x - 1.5f, 0, 8}}) {
      patrol.points.push_back(&Waypoint(p));
    }
  }

  Moves moves_;
  SceneObject* player_ = nullptr;
  bool player_moves_;
  float angle_ = 0;
};

void Run(benchmark::State& state, float chase_radius, bool player_moves) {
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs(prefs);
  // Chasing creatures log every frame: keep the lines off the terminal.
  const int sink = Log::AddSink([](const LogEntry&) {});
  {
    Level level(chase_radius, player_moves);
    const uint64_t before = g_allocations.load();
    for (auto _ : state) level.Step();
    const uint64_t after = g_allocations.load();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(after - before) / frames;
    state.counters["moving"] = level.Moving();
    state.counters["s_per_creature"] = benchmark::Counter(
        frames * kCreatures, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  Log::RemoveSink(sink);
}

// The level's usual frame: every creature on patrol, the player out of sight.
void BM_LevelFramePatrolling(benchmark::State& state) {
  Run(state, 8, false);
}
BENCHMARK(BM_LevelFramePatrolling)->Unit(benchmark::kMicrosecond);

// Every creature chasing the player round a circle: a new destination each frame, a path every
// other frame, and the chase frame's log line.
void BM_LevelFrameAllChasing(benchmark::State& state) {
  Run(state, 100, true);
}
BENCHMARK(BM_LevelFrameAllChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
