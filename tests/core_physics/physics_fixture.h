#pragma once
// Shared scaffolding for the physics tests: an engine with the physics kinds registered, a
// component that records the contacts its object receives, and builders for common props.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/physics/contact.h"
#include "core/physics/physics.h"
#include "core/physics/physics_kinds.h"
#include "core/physics/rigid_body.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg::test {

constexpr float kDt = 0.02f;  // one physics step per frame

/// Records "enter:Other", "exit:Other", "hit:Other" for each contact its object receives.
class ContactLog : public GameComponent {
 public:
  void OnVolumeEnter(Collider& other) override { events.push_back("enter:" + other.name()); }
  void OnVolumeLeave(Collider& other) override { events.push_back("exit:" + other.name()); }
  void OnContact(const Contact& c) override {
    events.push_back("hit:" + c.collider->name());
    last = c;
  }
  void OnPointerOver() override { events.push_back("over"); }
  std::vector<std::string> events;
  Contact last;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsKinds(TypeRegistry::Global()); }

  PhysicsWorld& world() { return engine.system<PhysicsWorld>(); }

  SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(position);
    auto* box = o.Add<BoxCollider>();
    box->size = size;
    box->isVolume = trigger;
    return o;
  }

  /// A kinematic sphere: moved by its transform, it counts as a moving body.
  SceneObject& Mover(const std::string& name, Vec3 position, float radius = 0.25f) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(position);
    o.Add<RigidBody>()->isKinematic = true;
    o.Add<SphereCollider>()->radius = radius;
    return o;
  }

  static ContactLog& Log(SceneObject& o) {
    if (auto* log = o.Find<ContactLog>()) return *log;
    return *o.Add<ContactLog>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  Engine engine;
};

using Events = std::vector<std::string>;

}  // namespace hg::test
