#pragma once
// Clips and a scene shared by the animation tests.

#include <gtest/gtest.h>

#include "core/anim/anim_kinds.h"
#include "core/anim/animation_clip.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg::test {

constexpr float kDt = 0.1f;

/// A clip moving the root along x from `x0` to `x1` over `length`, and turning the child "Leaf"
/// about y from 0 to `leaf_yaw` degrees.
inline AnimationClip MakeSlide(std::string name, float length, float x0, float x1,
                               float leaf_yaw = 0) {
  AnimationClip clip(std::move(name), length);
  clip.tracks.push_back({"", {{0, {x0, 0, 0}}, {length, {x1, 0, 0}}}, {}});
  clip.tracks.push_back(
      {"Leaf", {}, {{0, Quat::identity()}, {length, Quat::Euler({0, leaf_yaw, 0})}}});
  return clip;
}

/// A clip that holds the root at `x` for `length`.
inline AnimationClip MakeHold(std::string name, float length, float x) {
  return MakeSlide(std::move(name), length, x, x);
}

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAnimKinds(TypeRegistry::Global()); }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  float X() const { return root.transform().localPosition().x; }
  float LeafYaw() const { return leaf.transform().localEuler().y; }

  Engine engine;
  SceneObject& root = engine.CreateObject("Flap");
  SceneObject& leaf = engine.CreateObject("Leaf", &root);
  LogCapture log;
};

}  // namespace hg::test
