/*
 * Checks shared rendering state through the components and static calls that change it. Each test
 * builds its own engine, adds components to new scene objects and then reads the result back,
 * either from the component or from the engine's RenderState service. The static entry points
 * (Quality, Camera, RenderSettings) take no engine argument, so several tests compare their effect
 * with the fixture's engine. The last test reads the same settings record from JSON instead.
 */
#include <gtest/gtest.h>

#include "core/reflect/codec.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/quality.h"
#include "core/render/render_kinds.h"
#include "core/render/render_settings.h"
#include "core/render/render_state.h"
#include "core/render/text_3d.h"
#include "core/scene/engine.h"

namespace hg::test {
namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderKinds(TypeRegistry::Global()); }

  // Makes a new scene object on each call, so two calls never put components on the same object.
  // The engine owns the result: the pointer is good only until that object is destroyed.
  template <class T>
  T* Add(const std::string& name, const std::string& tag = "Untagged") {
    SceneObject& o = engine.CreateObject(name);
    o.set_tag(tag);
    return o.Add<T>();
  }

  Engine engine;
};

// Both renderers keep a pointer to one material, not a copy, so a single write shows up in both.
// The write goes through a pointer to const, which compiles only because color can be changed on a
// const Material.
TEST_F(RenderTest, SharedMaterialColourReachesEveryRenderer) {
  const Material lamp_glass("LampGlass", Rgba::red());
  MeshView* a = Add<MeshView>("LampA");
  MeshView* b = Add<MeshView>("LampB");
  a->set_sharedMaterial(&lamp_glass);
  b->set_sharedMaterial(&lamp_glass);

  const Material* held = &lamp_glass;  // as a component field holds it
  held->color = Rgba::green();
  EXPECT_EQ(a->drawnMaterial()->color, Rgba::green());
  EXPECT_EQ(b->drawnMaterial()->color, Rgba::green());
}

// The first material() call gives the renderer its own copy, so alpha 0.25 shows on a alone while
// b and the source stay at 1. Later calls return that same copy.
TEST_F(RenderTest, OwnMaterialCopyStaysLocal) {
  const Material text_mat("Text", Rgba::white());
  Text3D* a = Add<Text3D>("ValueA");
  Text3D* b = Add<Text3D>("ValueB");
  a->set_sharedMaterial(&text_mat);
  b->set_sharedMaterial(&text_mat);

  a->material()->color = {1, 1, 1, 0.25f};
  EXPECT_EQ(a->drawnMaterial()->color.a, 0.25f);
  EXPECT_EQ(b->drawnMaterial()->color.a, 1);
  EXPECT_EQ(text_mat.color.a, 1);
  EXPECT_EQ(a->material(), a->material());  // made once

  // Assigning drops the copy even though this is the very material the copy was made from.
  a->set_sharedMaterial(&text_mat);  // a new material drops the copy
  EXPECT_FALSE(a->hasOwnMaterial());
  // With no shared material set, material() still returns something usable, coloured white.
  MeshView* bare = Add<MeshView>("Bare");
  EXPECT_EQ(bare->material()->color, Rgba::white());
}

struct QualityCase {
  int requested;
  int expected;
};

// Table indexes run from 0 to 2: -5 is raised to 0, while 3 and 1000 are lowered to 2.
class QualityClamp : public RenderTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityClamp, LevelsAreClampedToTheTable) {
  Quality::SetQualityLevel(GetParam().requested, true);
  EXPECT_EQ(Quality::GetQualityLevel(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityClamp,
                         ::testing::ValuesIn(std::vector<QualityCase>{
                             {-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {1000, 2}}));

TEST_F(RenderTest, QualityTableAndDefault) {
  // Expects the level of a new engine, so a level set by another test must not carry over into
  // this one.
  EXPECT_EQ(Quality::GetQualityLevel(), 2);
  const auto names = Quality::names();
  EXPECT_EQ(names[0], "Low");
  EXPECT_EQ(names[1], "Medium");
  EXPECT_EQ(names[2], "High");
  // With false as the second argument the level still changes, but the expensive part is not
  // marked as applied.
  Quality::SetQualityLevel(0, false);
  EXPECT_EQ(Quality::current().name, "Low");
  EXPECT_FALSE(engine.system<RenderState>().qualityExpensiveChangesApplied());
}

// Walks the choice of camera through its cases: none, the first created, the marked one, then back
// to the first when the marked one is disabled.
TEST_F(RenderTest, MainCameraPrefersTheMarkedOneThenTheFirstCreated) {
  EXPECT_EQ(Camera::Current(), nullptr);
  Camera* first = Add<Camera>("Overview");
  Camera* second = Add<Camera>("Extra");
  EXPECT_EQ(Camera::Current(), first);
  Camera* marked = Add<Camera>("Player Camera");
  marked->main = true;
  EXPECT_EQ(Camera::Current(), marked);
  EXPECT_EQ(engine.system<RenderState>().markedMainCamera(), marked);

  marked->set_enabled(false);
  EXPECT_EQ(engine.system<RenderState>().markedMainCamera(), nullptr);
  EXPECT_EQ(Camera::Current(), first);
  first->sceneObject().SetActive(false);
  first->sceneObject().SetActive(true);  // re-registered last, still created first
  EXPECT_EQ(Camera::Current(), first);
  engine.Destroy(first->sceneObject());
  EXPECT_EQ(Camera::Current(), second);  // going away: not offered for the rest of the frame
  engine.Frame(0.1f);
  EXPECT_EQ(Camera::Current(), second);
}

// Turned 90 degrees about y, the camera looks along +x, so forward distance shows in x. The ray
// starts on the near plane rather than at the camera, hence 1 + nearClipPlane.
TEST_F(RenderTest, ViewportCentreRayRunsAlongForward) {
  Camera* cam = Add<Camera>("Cam");
  cam->transform().set_position({1, 2, 3});
  cam->transform().set_euler({0, 90, 0});  // facing +x
  const CameraRay ray = cam->ViewportPointToRay({0.5f, 0.5f}, 16.0f / 9.0f);
  EXPECT_NEAR(ray.direction.x, 1, 1e-5);
  EXPECT_NEAR(ray.origin.x, 1 + cam->nearClipPlane, 1e-5);
  // Viewport y = 1 is the top edge. The angle above forward is half the vertical field of view, so
  // 30 means a default of 60 degrees; 57.29578 turns radians into degrees.
  const CameraRay top = cam->ViewportPointToRay({0.5f, 1}, 1);
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.x) * 57.29578f, 30, 1e-3);
}

TEST_F(RenderTest, LightsAreListedWhileEnabled) {
  Light* lamp = Add<Light>("Lamp");
  // Kept as a reference, so the checks below see the live list change without asking for it again.
  const auto& lights = engine.system<RenderState>().lights();
  EXPECT_EQ(lights.size(), 1u);
  lamp->set_enabled(false);
  EXPECT_TRUE(lights.empty());
  lamp->set_enabled(true);
  engine.Destroy(lamp->sceneObject());
  engine.Frame(0.1f);
  EXPECT_TRUE(lights.empty());
}

// Values set through the static calls are read from the engine's own settings. The skybox is
// compared by address, because the settings hold the pointer given to them.
TEST_F(RenderTest, RenderSettingsActOnTheRunningEngine) {
  const Material night("SkyNight");
  RenderSettings::set_fog(true);
  RenderSettings::set_skybox(&night);
  RenderSettings::set_ambientLight({0.4905f, 0.4905f, 0.4905f, 1});
  const SceneRenderSettings& s = engine.system<RenderState>().settings;
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.skybox, &night);
  EXPECT_EQ(RenderSettings::ambientLight().r, 0.4905f);
}

// Scene files carry their render settings as the registered record.
class Assets : public RefResolver {
 public:
  // Keeps the pointer without owning it. The material must not be null and must outlive the
  // resolver.
  explicit Assets(const Material* sky) : sky_(sky) {}
  SceneObject* ResolveObject(std::string_view) override { return nullptr; }
  // Both the kind and the name must match; a right name under another kind resolves to null.
  const Asset* ResolveAsset(std::string_view name, std::string_view kind) override {
    return kind == Material::kKind && name == sky_->name() ? sky_ : nullptr;
  }

 private:
  const Material* sky_;
};

TEST_F(RenderTest, RenderSettingsReadFromSceneData) {
  const Material day("SkyDay");
  Assets assets(&day);
  std::vector<ContentFault> faults;
  ReadContext ctx{&assets, &faults, "level.json", "/renderSettings"};
  SceneRenderSettings s;
  const auto json = nlohmann::json::parse(
      R"({"skybox": "SkyDay", "fog": true, "fogMode": "Linear", "fogEndDistance": 50})");
  // The message is built only when the read fails, so front() is not called on an empty list after
  // a good read.
  ASSERT_TRUE(Codec<SceneRenderSettings>::Read(json, s, ctx)) << faults.front().ToString();
  EXPECT_EQ(s.skybox, &day);
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  EXPECT_EQ(s.fogEndDistance, 50);
  EXPECT_EQ(s.fogDensity, SceneRenderSettings{}.fogDensity);  // absent: default kept

  // An unknown enum name is reported in two ways: Read returns false and a fault is added to the
  // list.
  EXPECT_FALSE(
      Codec<SceneRenderSettings>::Read(nlohmann::json::parse(R"({"fogMode": "Thick"})"), s, ctx));
  EXPECT_FALSE(faults.empty());
}

}  // namespace
}  // namespace hg::test
