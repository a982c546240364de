#pragma once
// Shared set-up of the player-and-creatures tests: an engine with every kind these components
// meet registered, a memory-only prefs store, an animator machine holding every parameter the
// creatures write, and builders for floors, walls, players and creatures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/actors_kinds.h"
#include "core/anim/anim_kinds.h"
#include "core/anim/anim_state_machine.h"
#include "core/anim/animator.h"
#include "core/audio/audio_kinds.h"
#include "core/content/content_kinds.h"
#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/nav/nav_kinds.h"
#include "core/nav/navigation_system.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"
#include "core/services/service_kinds.h"
#include "core/tween/tween_kinds.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"

namespace hg::test {

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

/// An animator machine with one state and every integer parameter the creatures drive.
inline std::unique_ptr<AnimStateMachine> MakeCreatureMachine() {
  auto machine = std::make_unique<AnimStateMachine>("CreatureMachine");
  for (const char* name : {"DinoAnim", "RexAnim", "dimeint", "ABC", "State", "Idle"}) {
    machine->parameters.push_back({name, -1});
  }
  machine->states.push_back({"Idle", nullptr, 1});
  return machine;
}

class ActorsTest : public ::testing::Test {
 protected:
  ActorsTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterNavKinds(r);
    RegisterAnimKinds(r);
    RegisterAudioKinds(r);
    RegisterRenderKinds(r);
    RegisterTweenKinds(r);
    RegisterUiKinds(r);
    RegisterServiceKinds(r);
    RegisterContentKinds(r);
    RegisterFlowKinds(r);
    RegisterActorsKinds(r);
  }

  /// Steps frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = kDt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }

  SceneObject& Object(const char* name, Vec3 position = {}) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(position);
    return o;
  }

  /// A solid box whose centre is at `position`.
  SceneObject& Box(const char* name, Vec3 position, Vec3 size) {
    SceneObject& o = Object(name, position);
    o.Add<BoxCollider>()->size = size;
    return o;
  }

  /// A 40 × 40 floor with its top at y = 0.
  void Floor() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  /// A creature with an animator on the creature machine (and, when asked, a navigation agent).
  SceneObject& Creature(const char* name, Vec3 position, bool with_agent) {
    SceneObject& o = Object(name, position);
    o.set_tag("Crawler");
    o.Add<Animator>()->controller = machine.get();
    if (with_agent) o.Add<NavAgent>();
    return o;
  }
  static int Param(SceneObject& creature, const char* parameter) {
    return creature.Find<Animator>()->GetInteger(parameter);
  }

  std::unique_ptr<AnimStateMachine> machine = MakeCreatureMachine();
  // The engine goes first at teardown, while the store and the capture it may touch still exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  LogCapture log;
  Engine engine;
};

}  // namespace hg::test
