#pragma once
// Shared set-up of the scene effects tests: an engine with a memory-only prefs store, the
// registered kinds, a seeded shared generator, and small builders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/render/light.h"
#include "core/render/render_kinds.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"
#include "core/services/service_kinds.h"
#include "core/ui/ui_kinds.h"
#include "core/util/random.h"
#include "scene_fx/scene_fx_kinds.h"

namespace hg::test {

using Strings = std::vector<std::string>;

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

class SceneFxTest : public ::testing::Test {
 protected:
  SceneFxTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterRenderKinds(r);
    RegisterUiKinds(r);
    RegisterServiceKinds(r);
    RegisterSceneFxKinds(r);
    Random::Seed(kSeed);
  }

  static constexpr uint32_t kSeed = 1234;

  /// Steps frames of kDt until `seconds` have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// Appends `label` to `events` whenever `event` fires.
  void Record(SceneEvent& event, std::string label) {
    event.AddListener([this, label] { events.push_back(label); });
  }

  /// A collider far from everything (contacts are delivered by hand), tagged `tag`.
  Collider& Visitor(const std::string& tag) {
    SceneObject& o = engine.CreateObject(tag + "Visitor");
    o.transform().set_position({100, 0, 0});
    o.set_tag(tag);
    return *o.Add<SphereCollider>();
  }

  /// An object with a box trigger volume and a component of kind T.
  template <class T>
  T& Volume(const std::string& name) {
    SceneObject& o = engine.CreateObject(name);
    o.Add<BoxCollider>()->isVolume = true;
    return *o.Add<T>();
  }

  Light& MakeLight(const std::string& name) { return *engine.CreateObject(name).Add<Light>(); }
  SceneRenderSettings& settings() { return engine.system<RenderState>().settings; }

  // The engine goes first at teardown, while the store and the record it may touch still exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  LogCapture log;
  Strings events;
  Engine engine;
};

}  // namespace hg::test
