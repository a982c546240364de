#pragma once
// Shared set-up of the loot tests: an engine with a memory-only prefs store, the registered
// kinds, templates and clips made in code, and builders for loot, managers and a camera that
// points the pointer ray at the loot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio/audio_kinds.h"
#include "core/audio/sound_clip.h"
#include "core/content/content_kinds.h"
#include "core/content/object_template.h"
#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/render/camera.h"
#include "core/render/mesh_view.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "core/util/random.h"
#include "loot/loot_kinds.h"
#include "loot/loot_manager.h"
#include "loot/loot_object.h"

namespace hg::test {

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

/// Taps keys in the next frame (the engine clears per-frame input as a frame begins).
class TapFeeder : public InputFeeder {
 public:
  void Key(hg::Key key) { keys_.push_back(key); }
  void Feed(Input& input, Engine&) override {
    for (hg::Key k : keys_) input.TapKey(k);
    keys_.clear();
  }

 private:
  std::vector<hg::Key> keys_;
};

class LootTest : public ::testing::Test {
 protected:
  LootTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterAudioKinds(r);
    RegisterRenderKinds(r);
    RegisterUiKinds(r);
    RegisterContentKinds(r);
    RegisterLootKinds(r);
    Random::Seed(1);
    engine.set_inputFeeder(&feeder);
  }
  ~LootTest() override { LootManager::instance.reset(); }

  /// Steps frames of kDt until `seconds` have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// A template from JSON text (an object tree as in a template file); owned by the test.
  const ObjectTemplate& Template(const std::string& name, const std::string& json) {
    templates_.push_back(
        std::make_unique<ObjectTemplate>(name, name + ".json", nlohmann::json::parse(json)));
    return *templates_.back();
  }
  /// A plain pick-up: a trigger box with a mesh child, worth `value`.
  const ObjectTemplate& PickupTemplate(const std::string& name, int value = 1) {
    return Template(name, R"({"name": ")" + name + R"(", "components": [
        {"kind": "BoxCollider", "isVolume": true},
        {"kind": "LootObject", "lootValueMin": )" +
                              std::to_string(value) + R"(}],
      "children": [{"name": "Model", "components": [{"kind": "MeshView", "mesh": "sphere"}]}]})");
  }

  const SoundClip& Clip(const std::string& name, float length) {
    clips_.push_back(std::make_unique<SoundClip>(name, length));
    return *clips_.back();
  }

  /// A loot object at `position` (a trigger box with a mesh child), `setup` applied before its
  /// hooks run, the way the scene loader applies scene values.
  template <class Setup>
  LootObject& Loot(Setup setup, Vec3 position = {0, 0, 5}) {
    engine.BeginBatch();
    SceneObject& o = engine.CreateObject("Loot");
    o.transform().set_position(position);
    o.Add<BoxCollider>()->isVolume = true;
    engine.CreateObject("Model", &o).Add<MeshView>();
    LootObject& loot = *o.Add<LootObject>();
    setup(loot);
    engine.EndBatch();
    return loot;
  }
  LootObject& Loot(Vec3 position = {0, 0, 5}) {
    return Loot([](LootObject&) {}, position);
  }

  /// A manager with all five labels, created with "Gold" at `gold`.
  LootManager& Manager(int gold = 0) {
    prefs.SetInt("Gold", gold);
    engine.BeginBatch();
    SceneObject& o = engine.CreateObject("LootManager");
    LootManager& m = *o.Add<LootManager>();
    m.labelTotalMoney = Label("Money");
    m.labelTotalHP = Label("HP");
    m.labelTotalAmmo = Label("Ammo");
    m.labelTotalXP = Label("XP");
    m.labelTotalGem = Label("Gem");
    engine.EndBatch();
    return m;
  }
  Text* Label(const std::string& name) { return engine.CreateObject(name).Add<Text>(); }

  /// The main camera at the origin looking along +z, the pointer on the screen centre: the
  /// pointer ray reaches loot placed on the +z axis.
  void AimAtScreenCentre() {
    engine.CreateObject("Camera").Add<Camera>()->main = true;
    const Vec2 screen = engine.input().screenSize();
    engine.input().SetPointer({screen.x / 2, screen.y / 2});
  }
  /// Moves the pointer off the screen, so the ray reaches nothing.
  void AimAway() { engine.input().SetPointer({-1, -1}); }

  bool Alive(const Ref<SceneObject>& o) const { return static_cast<bool>(o); }

  // The engine goes first at teardown, while the store, templates and clips it may touch exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  std::vector<std::unique_ptr<ObjectTemplate>> templates_;
  std::vector<std::unique_ptr<SoundClip>> clips_;
  TapFeeder feeder;
  LogCapture log;
  Engine engine;
};

}  // namespace hg::test
