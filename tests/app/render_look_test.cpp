// The look of the 3D view in a real (hidden) window under a virtual display: the flashlight,
// shadow maps by quality level, model meshes, textures, the damage fringes of the screen pass,
// and both demos drawn through an OpenGL ES 3.0 context. Screenshots stay in the build tree's
// screenshots/render_look/ folder for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/scene_renderer.h"
#include "app/game_session.h"
#include "app/headless/options.h"
#include "core/render/camera.h"
#include "core/render/flashlight.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/quality.h"
#include "core/render/render_state.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

/// A box of `size` at `at` drawn with `m`.
MeshView& AddBox(Engine& engine, const char* name, Vec3 at, Vec3 size, const Material& m) {
  SceneObject& o = engine.CreateObject(name);
  o.transform().set_position(at);
  o.transform().set_localScale(size);
  auto* r = o.Add<MeshView>();
  r->mesh = PrimitiveMesh::Box;
  r->set_sharedMaterial(&m);
  return *r;
}

constexpr int kW = 640, kH = 360;

std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(HG_SCREENSHOT_DIR) + "/render_look";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

void Save(const FramePixels& p, const std::string& name) {
  std::string error;
  EXPECT_TRUE(WritePng(p, ShotPath(name), error)) << error;
}

// A region as fractions of the frame.
struct Region {
  double x0, y0, x1, y1;
};

// Mean brightness (0..255) of a region.
double MeanLuma(const FramePixels& p, Region r = {0, 0, 1, 1}) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(r.y0 * p.height); y < static_cast<int>(r.y1 * p.height); ++y) {
    for (int x = static_cast<int>(r.x0 * p.width); x < static_cast<int>(r.x1 * p.width); ++x) {
      const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
      sum += 0.299 * p.rgba[i] + 0.587 * p.rgba[i + 1] + 0.114 * p.rgba[i + 2];
      ++n;
    }
  }
  return n == 0 ? 0 : sum / n;
}

// Mean absolute difference per colour channel (0..255) within a region.
double Difference(const FramePixels& a, const FramePixels& b, Region r = {0, 0, 1, 1}) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(r.y0 * a.height); y < static_cast<int>(r.y1 * a.height); ++y) {
    for (int x = static_cast<int>(r.x0 * a.width); x < static_cast<int>(r.x1 * a.width); ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      ++n;
    }
  }
  return n == 0 ? 0 : sum / (3.0 * n);
}

// Mean brightness step between neighbouring pixels of a row: fine detail (texture, relief) raises
// it, smooth shading does not.
double Detail(const FramePixels& p) {
  double sum = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x + 1 < p.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
      const auto luma = [&](size_t k) {
        return 0.299 * p.rgba[k] + 0.587 * p.rgba[k + 1] + 0.114 * p.rgba[k + 2];
      };
      sum += std::abs(luma(i + 4) - luma(i));
    }
  }
  return sum / (static_cast<double>(p.width - 1) * p.height);
}

size_t DistinctColours(const FramePixels& p) {
  std::unordered_set<uint32_t> seen;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    seen.insert(p.rgba[i] | (p.rgba[i + 1] << 8) | (p.rgba[i + 2] << 16));
  }
  return seen.size();
}

// A dark room of our own materials: tiled floor, concrete walls, a ceiling, a creature model
// under a shadowed ceiling lamp, a keypad model on the right wall, and the player's camera with a
// flashlight, looking along +z.
struct LookRoom {
  Engine engine;
  Material floor{"floor"}, wall{"wall"}, ceiling{"ceiling"}, plain{"plain"}, glow{"glow"};
  MeshAsset creature_model{"creature", "meshes/creature.gltf"};
  MeshAsset keypad_model{"keypad", "meshes/keypad.gltf"};
  MeshAsset lamp_model{"lamp", "meshes/ceiling_lamp.gltf"};
  MeshView* creature = nullptr;
  Light* lamp = nullptr;
  Flashlight* flashlight = nullptr;

  LookRoom() {
    floor.texture = "textures/floor_tiles.png";
    floor.normalMap = "textures/floor_tiles_n.png";
    floor.tileSize = 1.6f;
    wall.texture = "textures/wall_concrete.png";
    wall.normalMap = "textures/wall_concrete_n.png";
    wall.tileSize = 2.5f;
    ceiling.texture = "textures/ceiling_panels.png";
    ceiling.tileSize = 1.2f;
    glow.emission = {4, 3.4f, 2.6f, 1};
    RenderState& rs = engine.system<RenderState>();
    rs.settings.ambientLight = {0.05f, 0.05f, 0.06f, 1};
    rs.settings.skyColor = {0.01f, 0.01f, 0.015f, 1};

    SceneObject& cam = engine.CreateObject("Camera");
    cam.transform().set_position({0, 1.6f, -2.5f});
    cam.transform().set_euler({8, 0, 0});
    cam.Add<Camera>()->main = true;
    flashlight = cam.Add<Flashlight>();

    Box("Floor", {0, -0.05f, 3}, {6, 0.1f, 12}, floor);
    Box("Ceiling", {0, 3.05f, 3}, {6, 0.1f, 12}, ceiling);
    Box("WallL", {-3, 1.5f, 3}, {0.2f, 3, 12}, wall);
    Box("WallR", {3, 1.5f, 3}, {0.2f, 3, 12}, wall);
    Box("WallFar", {0, 1.5f, 8}, {6, 3, 0.2f}, wall);
    creature = &Model("Creature", {0.4f, 0, 3.5f}, creature_model);
    Model("Keypad", {2.88f, 1.3f, 1.5f}, keypad_model).transform().set_euler({0, 90, 0});
    Model("LampFixture", {-1.0f, 3.0f, 4.5f}, lamp_model);
    // Beside and behind the creature, so its shadow falls long across the floor.
    SceneObject& l = engine.CreateObject("Lamp");
    l.transform().set_position({-1.0f, 2.8f, 4.5f});
    lamp = l.Add<Light>();
    lamp->color = {1, 0.85f, 0.65f, 1};
    lamp->intensity = 3;
    lamp->range = 7;
    lamp->shadows = true;
  }
  MeshView& Box(const char* name, Vec3 at, Vec3 size, const Material& m) {
    return AddBox(engine, name, at, size, m);
  }
  MeshView& Model(const char* name, Vec3 at, const MeshAsset& model) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(at);
    auto* r = o.Add<MeshView>();
    r->mesh = PrimitiveMesh::Capsule;
    r->model = &model;
    r->set_sharedMaterial(&plain);
    return *r;
  }
};

DesktopConfig WindowConfig(bool gles = false) {
  DesktopConfig config;
  config.width = kW;
  config.height = kH;
  config.hidden = true;
  config.gles = gles;
  config.assetDir = std::string(HG_CONTENT_DIR) + "/assets";
  return config;
}

class RenderLook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    room_ = std::make_unique<LookRoom>();
    room_->engine.system<RenderState>().screen.grain = 0;  // frames of different moments compare
    app_ = std::make_unique<DesktopApp>(room_->engine, WindowConfig());
    std::string error;
    ASSERT_TRUE(app_->Open(error)) << error;
  }
  void TearDown() override {
    app_.reset();
    room_.reset();
  }
  FramePixels Run(int frames, int quality) {
    Quality::SetQualityLevel(quality);
    for (int i = 0; i < frames; ++i) {
      app_->Step([&](float dt) { room_->engine.Frame(dt); }, 1.0f / 60);
    }
    return app_->ReadFrame();
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    app_->InjectEvent(e);
  }
  std::unique_ptr<LookRoom> room_;
  std::unique_ptr<DesktopApp> app_;
};

// Where the beam falls: the middle of the view, a little right of and below the centre.
constexpr Region kBeam{0.4, 0.4, 0.7, 0.75};

TEST_F(RenderLook, FlashlightKeySwitchesTheBeamAndThePicture) {
  const FramePixels on = Run(3, 2);
  Save(on, "flashlight_on");
  const size_t lights_on = app_->renderFrame().lights.size();
  Key(SDLK_f, true);
  const FramePixels off = Run(1, 2);
  Key(SDLK_f, false);
  Run(1, 2);
  Save(off, "flashlight_off");
  EXPECT_FALSE(room_->flashlight->on);
  EXPECT_EQ(app_->renderFrame().lights.size(), lights_on - 1);
  EXPECT_GT(MeanLuma(on, kBeam), MeanLuma(off, kBeam) + 8) << "the beam lights what it points at";
  // The second press switches it back on: the picture returns.
  Key(SDLK_f, true);
  const FramePixels again = Run(1, 2);
  Key(SDLK_f, false);
  EXPECT_TRUE(room_->flashlight->on);
  EXPECT_LT(Difference(on, again), 0.5);
}

TEST_F(RenderLook, ShadowMapsAtQualityOneAndTwoOnly) {
  const FramePixels low = Run(2, 0);
  Save(low, "quality_0");
  EXPECT_EQ(app_->sceneRenderer()->shadowMapsDrawn(), 0);
  const FramePixels medium = Run(2, 1);
  Save(medium, "quality_1");
  EXPECT_EQ(app_->sceneRenderer()->shadowMapsDrawn(), 2) << "the flashlight and the lamp";
  const FramePixels high = Run(2, 2);
  Save(high, "quality_2");
  EXPECT_EQ(app_->sceneRenderer()->shadowMapsDrawn(), 2);
  // Without the lamp's shadow, the floor beside the creature is lit where its shadow was.
  room_->flashlight->TurnOff();
  const FramePixels lamp_only = Run(2, 2);
  Save(lamp_only, "lamp_shadow");
  EXPECT_EQ(app_->sceneRenderer()->shadowMapsDrawn(), 1);
  room_->lamp->shadows = false;
  const FramePixels unshadowed = Run(2, 2);
  EXPECT_EQ(app_->sceneRenderer()->shadowMapsDrawn(), 0);
  constexpr Region kShadowOnFloor{0.55, 0.6, 0.85, 0.72};
  EXPECT_GT(Difference(lamp_only, unshadowed, kShadowOnFloor), 2.0);
  EXPECT_GT(MeanLuma(unshadowed, kShadowOnFloor), MeanLuma(lamp_only, kShadowOnFloor) + 2);
}

TEST_F(RenderLook, ModelDrawsInsteadOfItsPrimitiveAndAMissingFileFallsBack) {
  const FramePixels model = Run(2, 2);
  room_->creature->model = nullptr;
  const FramePixels capsule = Run(2, 2);
  Save(capsule, "creature_as_capsule");
  EXPECT_GT(Difference(model, capsule, {0.4, 0.2, 0.8, 0.9}), 1.0);
  MeshAsset missing("missing", "meshes/no_such_model.gltf");
  room_->creature->model = &missing;
  const FramePixels fallback = Run(2, 2);
  EXPECT_LT(Difference(capsule, fallback), 0.2) << "an unreadable model draws the primitive";
}

TEST_F(RenderLook, TexturesGiveTheSurfacesDetail) {
  const FramePixels textured = Run(2, 2);
  Save(textured, "textured");
  for (Material* m : {&room_->floor, &room_->wall, &room_->ceiling}) {
    m->texture.clear();
    m->normalMap.clear();
  }
  const FramePixels flat = Run(2, 2);
  // Relative to the brightness: the pictures darken the plain colour a little.
  EXPECT_GT(Detail(textured) / MeanLuma(textured), 1.5 * Detail(flat) / MeanLuma(flat));
}

TEST_F(RenderLook, DamageFringesTheEdgesAndLeavesTheCentre) {
  const FramePixels plain = Run(2, 2);
  room_->engine.system<RenderState>().screen.damage = 1;
  const FramePixels hurt = Run(1, 2);
  Save(hurt, "damage");
  EXPECT_GT(Difference(plain, hurt, {0, 0, 0.15, 1}), 2.0);
  EXPECT_LT(Difference(plain, hurt, {0.45, 0.45, 0.55, 0.55}), 1.0);
}

// Lights reach what their range and cone touch, however far the object's centre lies; glass
// blends over what is behind it; a near surface hides a far one whatever the drawing order.
// One lamp's range ends just past a long wall's face, far from the wall's centre; a narrow spot
// aims at the wall's far end; a red pane and a green block stand in front of it.
struct ReachRoom {
  Engine engine;
  Material stone{"stone", {0.7f, 0.7f, 0.7f, 1}}, glass{"glass", {1, 1, 1, 0.5f}},
      block{"block", {0.1f, 0.1f, 0.1f, 1}};
  Light* lamp = nullptr;
  Light* spot = nullptr;
  MeshView* pane = nullptr;

  ReachRoom() {
    glass.emission = {1.5f, 0, 0, 1};
    block.emission = {0, 1.2f, 0, 1};
    RenderState& rs = engine.system<RenderState>();
    rs.settings.ambientLight = {0.02f, 0.02f, 0.02f, 1};
    rs.settings.skyColor = {0, 0, 0, 1};
    rs.screen.grain = 0;
    rs.screen.vignette = 0;
    SceneObject& cam = engine.CreateObject("Camera");
    cam.transform().set_position({0, 1.5f, 0});
    cam.Add<Camera>()->main = true;
    Box("Wall", {0, 1.5f, 5}, {10, 4, 0.2f}, stone);
    pane = &Box("Pane", {0, 1.5f, 3}, {0.8f, 0.8f, 0.05f}, glass);
    Box("Block", {-1.2f, 0.8f, 2}, {0.5f, 0.5f, 0.5f}, block);
    SceneObject& l = engine.CreateObject("Lamp");
    l.transform().set_position({3.4f, 1.5f, 4.2f});
    lamp = l.Add<Light>();
    lamp->intensity = 3;
    lamp->range = 1.5f;
    SceneObject& s = engine.CreateObject("Spot");
    s.transform().set_position({-3.5f, 1.5f, 1});
    spot = s.Add<Light>();
    spot->type = LightType::Spot;
    spot->spotAngle = 20;
    spot->intensity = 3;
    spot->range = 8;
  }
  MeshView& Box(const char* name, Vec3 at, Vec3 size, const Material& m) {
    return AddBox(engine, name, at, size, m);
  }
};

class RenderReach : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    room_ = std::make_unique<ReachRoom>();
    app_ = std::make_unique<DesktopApp>(room_->engine, WindowConfig());
    std::string error;
    ASSERT_TRUE(app_->Open(error)) << error;
  }
  FramePixels Run() {
    Quality::SetQualityLevel(GetParam());
    for (int i = 0; i < 2; ++i) app_->Step([&](float dt) { room_->engine.Frame(dt); }, 1.0f / 60);
    return app_->ReadFrame();
  }
  std::unique_ptr<ReachRoom> room_;
  std::unique_ptr<DesktopApp> app_;
};

// Mean of one colour channel (0 red, 1 green) in a region.
double Channel(const FramePixels& p, Region r, int c) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(r.y0 * p.height); y < static_cast<int>(r.y1 * p.height); ++y) {
    for (int x = static_cast<int>(r.x0 * p.width); x < static_cast<int>(r.x1 * p.width); ++x) {
      sum += p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c];
      ++n;
    }
  }
  return n == 0 ? 0 : sum / n;
}

TEST_P(RenderReach, LightsReachWhatTheyTouchAndGlassAndNearSurfacesShow) {
  const FramePixels lit = Run();
  Save(lit, "reach_q" + std::to_string(GetParam()));
  constexpr Region kLampOnWall{0.8, 0.42, 0.9, 0.58}, kSpotOnWall{0.1, 0.42, 0.2, 0.58};
  constexpr Region kPane{0.47, 0.45, 0.53, 0.55}, kBlock{0.17, 0.76, 0.25, 0.84};
  room_->lamp->intensity = 0;
  room_->spot->intensity = 0;
  const FramePixels dark = Run();
  // Per pixel (levels 1 and 2); level 0 lights such a lamp at the wall's far corners only.
  if (GetParam() > 0) {
    EXPECT_GT(MeanLuma(lit, kLampOnWall), MeanLuma(dark, kLampOnWall) + 5)
        << "a lamp whose range reaches the wall's face lights it";
  }
  EXPECT_GT(MeanLuma(lit, kSpotOnWall), MeanLuma(dark, kSpotOnWall) + 5)
      << "a spot aimed at the wall's end lights it";
  // Turned round, the spot lights nothing there.
  room_->spot->intensity = 3;
  room_->spot->transform().set_euler({0, 180, 0});
  const FramePixels away = Run();
  EXPECT_LT(Difference(away, dark, kSpotOnWall), 1.0);
  EXPECT_GT(Channel(lit, kPane, 0), Channel(lit, kPane, 1) + 20) << "the red pane shows";
  EXPECT_GT(Channel(lit, kBlock, 1), Channel(lit, kBlock, 0) + 20) << "the green block shows";
  room_->pane->set_enabled(false);
  const FramePixels clear = Run();
  EXPECT_GT(Channel(lit, kPane, 0), Channel(clear, kPane, 0) + 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderReach, ::testing::Values(0, 1, 2));

// Both demos as the game opens them, drawn through OpenGL ES 3.0.
class GlesDemo : public ::testing::TestWithParam<const char*> {};

TEST_P(GlesDemo, DrawsThroughOpenGlEsWithTheSameLook) {
  if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string scene = GetParam();
  const std::string save = std::filesystem::temp_directory_path() / ("hg_gles_" + scene);
  std::filesystem::remove_all(save);
  FramePixels shots[2];
  for (int pass = 0; pass < 2; ++pass) {
    const bool gles = pass == 1;
    Options options;
    options.content = HG_CONTENT_DIR;
    options.scene = scene;
    options.seed = 1;
    options.prefs = save + "/prefs.json";
    options.gles = gles;
    DesktopConfig config = WindowConfig();
    ApplyCommonOptions(options, options.content, config);
    GameSession session(options);
    DesktopApp app(session.engine(), config);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    ASSERT_TRUE(session.Begin()) << scene;
    EXPECT_EQ(app.sceneRenderer()->es(), gles);
    for (int i = 0; i < 20; ++i) app.Step([&](float dt) { session.Frame(dt); }, 1.0f / 60);
    shots[pass] = app.ReadFrame();
    Save(shots[pass], scene + (gles ? "_gles" : "_gl"));
  }
  EXPECT_GT(DistinctColours(shots[1]), 100u) << scene << " through OpenGL ES looks blank";
  // The same shaders on both: the pictures agree but for rounding.
  EXPECT_LT(Difference(shots[0], shots[1]), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Demos, GlesDemo, ::testing::Values("DoorsDemo", "LocksDemo"));

}  // namespace
}  // namespace hg
