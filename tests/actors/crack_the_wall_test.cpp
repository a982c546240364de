/*
 * Drives CrackTheWall by calling CrackWall directly and compares the wall's material, objects,
 * colliders, animator and spawned effects with the number of hits. WallTest wires one intact wall
 * and runs a frame before a test body starts; WallStageTest reuses that wall with a table of hit
 * counts. The plain tests cover where the effect is placed and when a leaving collider clears the
 * hit flag.
 */
#include <nlohmann/json.hpp>

#include "actors/crack_the_wall.h"
#include "actors_fixture.h"
#include "core/content/object_template.h"
#include "core/render/material.h"
#include "core/render/mesh_view.h"

namespace hg::test {
namespace {

class WallTest : public ActorsTest {
 protected:
  // The members below are already built when this body runs. The solid box is added before the
  // trigger volume, and the stage test relies on that order when it takes index 1 from FindAll.
  WallTest() {
    auto& wall_body = *wall_root.Add<BoxCollider>();
    wall_body.size = {4, 3, 0.5f};
    wall_root.Add<BoxCollider>()->isVolume = true;  // the trigger volume beside it
    body = &wall_body;
    crack.plane = plane.Add<MeshView>();
    crack.wallObj = &intact;
    crack.wallBreaked = &broken;
    crack.crack_1 = &first;
    crack.crack_2 = &second;
    crack.particle = &effect;
    crack.particlePosition = &marker;
    wall_anim.controller = &anim_machine;
    crack.myAnim = &wall_anim;
    broken.SetActive(false);
    anim_machine.states.push_back({"Standing", nullptr, 1});
    anim_machine.states.push_back({"Idle", nullptr, 1});
    engine.Frame(kDt);
  }
  SceneObject& Child(const char* name) { return engine.CreateObject(name, &wall_root); }
  int Effects() const {
    int count = 0;
    for (const SceneObject* o : engine.objects()) {
      if (o != nullptr && o->name() == "Hit") ++count;
    }
    return count;
  }

  // Must stay above the children: members are built in declaration order and Child parents to this
  // object.
  SceneObject& wall_root = Object("Wall");
  SceneObject& plane = Child("Plane");
  SceneObject& intact = Child("Intact");
  SceneObject& broken = Child("Broken");
  SceneObject& marker = Object("Marker", {1, 2, 3});
  Material first{"crack_1"};
  Material second{"crack_2"};
  ObjectTemplate effect{"Hit", "templates/Hit.json", nlohmann::json{{"name", "Hit"}}};
  AnimStateMachine anim_machine{"WallMachine"};
  Animator& wall_anim = *wall_root.Add<Animator>();
  CrackTheWall& crack = *wall_root.Add<CrackTheWall>();
  BoxCollider* body = nullptr;
};

struct HitCase {
  int hit;
  const char* material;  // "" for none
  bool broken;
};

class WallStageTest : public WallTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WallStageTest, StagesFollowTheHitCount) {
  const HitCase& c = GetParam();
  for (int i = 0; i < c.hit; ++i) crack.CrackWall();
  const Material* shown = crack.plane->sharedMaterial();
  // A missing material is compared as an empty string, which matches "" in the table.
  EXPECT_EQ(shown == nullptr ? std::string() : shown->name(), c.material);
  EXPECT_EQ(crack.counter, c.hit);
  EXPECT_TRUE(crack.isTrue);
  EXPECT_EQ(broken.activeFlag(), c.broken);
  EXPECT_EQ(intact.activeFlag(), !c.broken);
  EXPECT_EQ(plane.activeFlag(), !c.broken);
  EXPECT_EQ(body->enabled(), !c.broken);
  EXPECT_TRUE(wall_root.FindAll<BoxCollider>()[1]->enabled());  // the trigger volume stays
  // The animator's state is checked only after another frame; the objects and colliders already
  // changed within the call.
  engine.Frame(kDt);
  EXPECT_EQ(wall_anim.IsInState("Idle"), c.broken);
  EXPECT_EQ(Effects(), c.hit);  // every hit makes an effect, before and after the break
}

// Hit 2 shows the first crack, hit 3 the second, which stays through hit 5; hit 6 breaks the wall
// and hit 7 leaves it broken.
const HitCase kHitCases[] = {
    {1, "", false},        {2, "crack_1", false}, {3, "crack_2", false}, {4, "crack_2", false},
    {5, "crack_2", false}, {6, "crack_2", true},  {7, "crack_2", true},
};
INSTANTIATE_TEST_SUITE_P(Wall, WallStageTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return "Hit" + std::to_string(info.param.hit); });

TEST_F(WallTest, EffectsStandAtTheMarkerUnrotated) {
  // The marker is turned so that an effect copying its rotation would fail the identity check.
  marker.transform().set_euler({0, 90, 0});
  crack.CrackWall();
  SceneObject* hit = engine.Find("Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(hit->transform().rotation(), Quat::identity());
}

TEST_F(WallTest, LeavingColliderWithTheTagClearsTheHitFlag) {
  crack.tag = "Enemy";
  crack.CrackWall();
  SceneObject& other = Object("Other");
  other.set_tag("Player");
  auto& collider = *other.Add<SphereCollider>();
  crack.OnVolumeLeave(collider);
  EXPECT_TRUE(crack.isTrue);
  other.set_tag("Enemy");
  crack.OnVolumeLeave(collider);
  EXPECT_FALSE(crack.isTrue);
}

}  // namespace
}  // namespace hg::test
