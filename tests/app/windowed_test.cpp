// The front end in a real window under a virtual display: the 3D view, the UI overlay, quality
// levels, focus handling, the sound output and the window's error path. Screenshots land in
// the build tree's screenshots/ folder for a person to look at.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/desktop/mixer_audio.h"
#include "app/desktop/scene_renderer.h"
#include "core/audio/audio_system.h"
#include "core/audio/sound_clip.h"
#include "core/prefs/prefs_store.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_view.h"
#include "core/render/particle_effect.h"
#include "core/render/quality.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "tests/app/world_text_fixture.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

constexpr int kW = 480, kH = 270;

// Makes sure the folder exists before handing out a path in it, so a caller can write straight
// away; create_directories does nothing when the folder is already there. Pass the bare name,
// since the extension is added here.
std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(HG_SCREENSHOT_DIR);
  return std::string(HG_SCREENSHOT_DIR) + "/" + name + ".png";
}

// Mean absolute difference of two frames' colours within a rectangle (pixels, top-left origin).
double Difference(const FramePixels& a, const FramePixels& b, int x0 = 0, int y0 = 0, int w = -1,
                  int h = -1) {
  // A negative size stands for the whole frame's, so it goes with an origin of 0. The rectangle is
  // not clipped: it has to lie inside both frames, and both frames need the same width, because
  // a's width strides the two of them.
  if (w < 0) w = a.width;
  if (h < 0) h = a.height;
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      // Four bytes a pixel, rows from the top: pixel (10, 2) of a 480-wide frame starts at (2 *
      // 480 + 10) * 4 = 3880. Alpha, the fourth byte, is left out of the sum.
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    }
  }
  // Averaged over pixels and the three channels, on the 0..255 scale: if red alone differs by 30
  // everywhere, the result is 10.
  return sum / (3.0 * w * h);
}

// Estimates how varied a frame is by sampling, ignoring alpha. It tells a drawn frame from a blank
// one and is no exact count.
int DistinctColours(const FramePixels& p) {
  std::vector<uint32_t> seen;
  // Steps 28 bytes, which is every seventh pixel.
  for (size_t i = 0; i < p.rgba.size(); i += 4 * 7) {
    const uint32_t c = p.rgba[i] | (p.rgba[i + 1] << 8) | (p.rgba[i + 2] << 16);
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    // Stops the search through the list from growing long; the result is therefore at most 201.
    if (seen.size() > 200) break;
  }
  return static_cast<int>(seen.size());
}

// A small room: floor, walls, a door panel, a lamp, a glowing sphere, a particle fountain, a 3D
// sign and a UI overlay with a title and a bar.
struct TestScene {
  Engine engine;
  // The meshes are handed the addresses of these materials, so the scene has to stay where it was
  // built; the fixture holds it through a unique_ptr.
  Material floor{"Floor", {0.55f, 0.5f, 0.45f, 1}};
  Material wall{"Wall", {0.7f, 0.72f, 0.75f, 1}};
  Material door_mat{"Door", {0.6f, 0.25f, 0.1f, 1}};
  Material sky{"Sky", {0.2f, 0.3f, 0.6f, 1}};
  // Non-owning handles set by the constructor, through which a test can change an object between
  // frames.
  SceneObject* door = nullptr;
  Light* lamp = nullptr;
  Light* sun = nullptr;
  Text* title = nullptr;

  // Takes the material by address, so it must be one of the members above and never a temporary.
  // The object is returned for callers that want to move it later, as with the door.
  SceneObject& Mesh(const char* name, PrimitiveMesh mesh, Vec3 pos, Vec3 scale, const Material& m) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(pos);
    o.transform().set_localScale(scale);
    auto* r = o.Add<MeshView>();
    r->mesh = mesh;
    r->set_sharedMaterial(&m);
    return o;
  }

  TestScene() {
    SceneObject& cam = engine.CreateObject("Camera");
    // Stands outside the room on the x = 0 line that runs through the door, which puts the door at
    // the screen's centre, where the door test measures.
    cam.transform().set_position({0, 1.6f, -6});
    cam.transform().set_euler({8, 0, 0});
    cam.Add<Camera>()->main = true;

    SceneObject& s = engine.CreateObject("Sun");
    s.transform().set_euler({50, -30, 0});
    sun = s.Add<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 0.8f;

    Mesh("Floor", PrimitiveMesh::Plane, {0, 0, 0}, {1, 1, 1}, floor);
    Mesh("WallL", PrimitiveMesh::Box, {-3, 1.5f, 2}, {0.2f, 3, 8}, wall);
    Mesh("WallBack", PrimitiveMesh::Box, {0, 1.5f, 4}, {6, 3, 0.2f}, wall);
    // The door's centre lies 0.2 nearer the camera than the back wall's, so the panel shows in
    // front of the wall.
    door = &Mesh("Door", PrimitiveMesh::Box, {0, 1, 3.8f}, {1.2f, 2, 0.1f}, door_mat);
    Mesh("Pillar", PrimitiveMesh::Cylinder, {2, 1, 1}, {0.4f, 1, 0.4f}, wall);
    Mesh("Ball", PrimitiveMesh::Sphere, {-1.5f, 0.5f, 0.5f}, {1, 1, 1}, door_mat);
    Mesh("Figure", PrimitiveMesh::Capsule, {1, 1, 2.5f}, {0.5f, 0.5f, 0.5f}, wall);

    SceneObject& l = engine.CreateObject("Lamp");
    l.transform().set_position({-1, 2.2f, 1});
    lamp = l.Add<Light>();
    lamp->color = {1, 0.6f, 0.3f, 1};
    lamp->intensity = 2.5f;
    lamp->range = 6;

    SceneObject& fx = engine.CreateObject("Sparks");
    fx.transform().set_position({2, 0.2f, 0});
    fx.transform().set_euler({-90, 0, 0});
    auto* ps = fx.Add<ParticleEffect>();
    ps->startColor = {1, 0.9f, 0.2f, 1};
    ps->startSize = 0.15f;
    ps->emissionRate = 60;
    ps->startSpeed = 1.5f;

    SceneObject& sign = engine.CreateObject("Sign");
    sign.transform().set_position({0, 2.5f, 3.6f});
    AddExitSign(sign);

    engine.system<RenderState>().settings.skybox = &sky;
    // Animated film grain would make frames drawn at different moments differ everywhere.
    engine.system<RenderState>().screen.grain = 0;

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>();
    SceneObject& t = engine.CreateObject("Title", &canvas);
    title = t.Add<Text>();
    title->text = "Hollowgate";
    title->fontSize = 32;
    title->color = Rgba::white();
    UiRect& tr = UiRect::Of(t);
    // Equal anchors pin the box to one point, here the top left corner, with y pointing up. It
    // covers 300 by 50 units starting 10 in and 10 down, so the title test's 200 by 40 pixels from
    // (10, 10) fall inside it.
    tr.anchorMin = tr.anchorMax = {0, 1};
    tr.pivot = {0, 1};
    tr.anchoredPosition = {10, -10};
    tr.sizeDelta = {300, 50};
    SceneObject& bar = engine.CreateObject("Bar", &canvas);
    auto* img = bar.Add<Image>();
    img->color = {0.8f, 0.1f, 0.1f, 0.9f};
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    // At 0.6 the 200-unit bar is coloured for 120 units.
    img->set_fillAmount(0.6f);
    UiRect& br = UiRect::Of(bar);
    br.anchorMin = br.anchorMax = {0, 0};
    br.pivot = {0, 0};
    br.anchoredPosition = {10, 10};
    br.sizeDelta = {200, 16};
  }
};

class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with both pointers still null. TearDown runs all the same, and
    // resetting a null pointer is harmless.
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
    // Has to come before the app opens, as SDL reads the variable when its audio starts. The last
    // argument overwrites a value from the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // a mixer without a sound card
    scene_ = std::make_unique<TestScene>();
    DesktopConfig config;
    config.width = kW;
    config.height = kH;
    config.hidden = true;
    app_ = std::make_unique<DesktopApp>(scene_->engine, config);
    std::string error;
    ASSERT_TRUE(app_->Open(error)) << error;
  }
  void TearDown() override {
    // The app was built on the scene's engine, so it goes first.
    app_.reset();
    scene_.reset();
  }
  // Runs frames and returns the last one's pixels.
  const FramePixels& Run(int frames, const std::string& shot = {}) {
    for (int i = 0; i < frames; ++i) {
      // The app decides whether to call the lambda: the focus test relies on steps that leave the
      // engine's clocks alone.
      app_->Step([&](float dt) { scene_->engine.Frame(dt); }, 1.0f / 60);
    }
    const FramePixels& p = app_->ReadFrame();
    if (!shot.empty()) {
      std::string error;
      EXPECT_TRUE(WritePng(p, ShotPath(shot), error)) << error;
    }
    return p;
  }
  std::unique_ptr<TestScene> scene_;
  std::unique_ptr<DesktopApp> app_;
};

TEST_F(Windowed, DrawsTheSceneAndTheOverlay) {
  // Copied rather than bound by reference, because Run returns the app's own frame and the
  // comparison needs pixels that a later Run cannot touch.
  const FramePixels lit = Run(30, "room");
  ASSERT_EQ(lit.width, kW);
  EXPECT_GT(DistinctColours(lit), 20) << "the frame looks blank";
  // One item for each of the seven Mesh calls in TestScene; adding a mesh there changes this
  // number.
  EXPECT_EQ(app_->renderFrame().items.size(), 7u);
  // The scene has a directional sun and a lamp, yet one entry is expected.
  EXPECT_EQ(app_->renderFrame().lights.size(), 1u);
  // Thirty steps of 1/60 s at 60 sparks a second emit about 30, so 5 leaves a wide margin.
  EXPECT_GT(app_->renderFrame().billboards.size(), 5u);

  // The title's region changes when the text goes; the far corner of the 3D view does not.
  scene_->title->text.clear();
  const FramePixels no_title = Run(1, "room_without_title");
  EXPECT_GT(Difference(lit, no_title, 10, 10, 200, 40), 3.0);
  // The scene moved on by a frame between the two shots, so a small difference is allowed instead
  // of demanding equality.
  EXPECT_LT(Difference(lit, no_title, kW - 60, 100, 50, 50), 1.0);
}

TEST_F(Windowed, LightsFogAndTheDoorChangeThePicture) {
  const FramePixels base = Run(3);
  scene_->lamp->set_enabled(false);
  const FramePixels lamp_off = Run(1, "lamp_off");
  EXPECT_GT(Difference(base, lamp_off), 0.5);
  // Back on before the fog, so that the next comparison with base measures the fog alone.
  scene_->lamp->set_enabled(true);

  RenderState& rs = scene_->engine.system<RenderState>();
  rs.settings.fog = true;
  rs.settings.fogColor = {0.8f, 0.8f, 0.8f, 1};
  rs.settings.fogDensity = 0.15f;
  const FramePixels fogged = Run(1, "fog");
  EXPECT_GT(Difference(base, fogged), 5.0);
  rs.settings.fog = false;

  // Taken afresh after the fog is off, so the two door pictures are one frame apart and the sparks
  // have hardly moved between them.
  const FramePixels closed = Run(1, "door_closed");
  // Keeps the hinge edge in place. The 1.2-wide panel had its right edge at x = 0.6, z = 3.8;
  // turned a quarter about y and centred at z = 3.2, it reaches from z = 2.6 to 3.8 at x = 0.6.
  scene_->door->transform().set_position({0.6f, 1, 3.2f});
  scene_->door->transform().set_euler({0, 90, 0});
  const FramePixels open = Run(1, "door_open");
  // The doorway (screen centre) shows what lies behind once the door swings.
  EXPECT_GT(Difference(closed, open, kW / 2 - 30, kH / 2 - 30, 60, 60), 5.0);
}

TEST_F(Windowed, QualityLevelsChangeResolutionAndLighting) {
  // The level is global and not part of the scene, so it is set explicitly before the first
  // picture and put back at the end for the tests that follow.
  Quality::SetQualityLevel(2);
  const FramePixels high = Run(2, "quality_high");
  EXPECT_EQ(app_->sceneRenderer()->internalWidth(), kW);
  EXPECT_TRUE(app_->sceneRenderer()->quality().perPixelLighting);
  Quality::SetQualityLevel(0);
  // Difference strides both frames with one width, so the comparison counts on ReadFrame giving
  // the same size at both levels, although the internal width shrinks here.
  const FramePixels low = Run(2, "quality_low");
  EXPECT_LT(app_->sceneRenderer()->internalWidth(), kW);
  EXPECT_FALSE(app_->sceneRenderer()->quality().perPixelLighting);
  // Tone mapping narrows the gap between the levels' lighting in this small, dim room.
  EXPECT_GT(Difference(high, low), 0.25);
  Quality::SetQualityLevel(2);
}

TEST_F(Windowed, FocusLossHoldsTimeAndSoundAndSavesPrefs) {
  PrefsStore store;
  // The app is never handed this store; it reaches it through the global prefs while this object
  // lives. Being declared after the store, it is destroyed before it.
  ScopedGlobalPrefs scoped(store);
  const std::string path = std::string(HG_SCREENSHOT_DIR) + "/focus_prefs.json";
  // A file left by an earlier run would make the exists check below pass without a save.
  std::filesystem::remove(path);
  ASSERT_TRUE(store.Open(path).ok());
  // Gives the focus loss something to flush.
  store.SetInt("Coins", 7);
  Run(1);
  AudioSystem& audio = scene_->engine.system<AudioSystem>();
  // A value other than 1 shows that regaining focus restores the earlier scale and does not just
  // set a default.
  scene_->engine.set_timeScale(0.5f);

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  app_->InjectEvent(e);
  EXPECT_FALSE(store.dirty()) << "focus loss must flush the prefs store";
  EXPECT_TRUE(std::filesystem::exists(path));
  const double before = scene_->engine.time().scaledNow;
  const double real_before = scene_->engine.time().realNow;
  // Steps the app five times without focus. The real clock is checked as well as the scaled one,
  // so the engine must stand still altogether and not merely run at scale 0.
  Run(5);
  EXPECT_EQ(scene_->engine.time().timeScale, 0);
  EXPECT_TRUE(audio.listenerPaused());
  EXPECT_EQ(scene_->engine.time().scaledNow, before);
  EXPECT_EQ(scene_->engine.time().realNow, real_before);

  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app_->InjectEvent(e);
  EXPECT_EQ(scene_->engine.time().timeScale, 0.5f);
  EXPECT_FALSE(audio.listenerPaused());
  Run(1);
  EXPECT_GT(scene_->engine.time().realNow, real_before);
  store.Close();
}

TEST_F(Windowed, KeyEventsReachTheGameThroughTheDevice) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_e;
  app_->InjectEvent(e);
  Run(1);
  EXPECT_TRUE(scene_->engine.input().ButtonPressed("Fire2"));
  // No key-up was injected, so the button stays held; just the pressed edge lasts a single frame.
  Run(1);
  EXPECT_FALSE(scene_->engine.input().ButtonPressed("Fire2"));
  EXPECT_TRUE(scene_->engine.input().GetButton("Fire2"));
  EXPECT_EQ(scene_->engine.input().screenSize(), (Vec2{kW, kH}));
}

TEST(MixerOutput, PlaysClipsOnTheDummyDriverAndDegradesWithoutADevice) {
  const std::string dir = HG_SOUND_DIR;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // The block ends this mixer's life before the driver variable changes for the second half.
    MixerAudio audio(dir);
    ASSERT_TRUE(audio.available());
    const SoundClip beep("beep", 0.2f, "sounds/keypad_beep.wav");
    const SoundClip missing("gone", 1, "no_such_file.wav");
    // Voice 0 means that nothing was started, so it must not be used as a handle.
    const uint32_t v = audio.StartVoice(beep, /*loop=*/true, 0);
    ASSERT_NE(v, 0u);
    audio.SetVoiceVolume(v, 0.5f);
    audio.SetVoicePosition(v, {3, 0, 0}, 1);
    EXPECT_EQ(audio.liveVoices(), 1);
    EXPECT_EQ(audio.StartVoice(missing, false, 0), 0u);
    const SoundClip creak("creak", 0.9f, "sounds/door_open.wav");
    // Half a second into a 0.9 s clip leaves 0.4 s to play, while the offset of 5 below lies past
    // the end and yields no voice.
    const uint32_t late = audio.StartVoice(creak, false, 0.5f);  // starts partway in
    EXPECT_NE(late, 0u);
    EXPECT_EQ(audio.StartVoice(creak, false, 5), 0u);  // past its end
    audio.StopVoice(v);
    audio.StopVoice(v);  // twice is harmless
    // An upper bound, because the short creak may or may not have finished by now.
    EXPECT_LE(audio.liveVoices(), 1);
  }
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    MixerAudio silent(dir);
    // Construction succeeds without a device; callers find out through available() and get voice 0
    // from then on.
    EXPECT_FALSE(silent.available());
    EXPECT_EQ(silent.StartVoice(SoundClip("beep", 0.2f, "sounds/keypad_beep.wav"), false, 0), 0u);
  }
  // The variable belongs to the whole process, so later tests would otherwise inherit the broken
  // driver.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(WindowErrors, NoOpenGLGivesAClearErrorWithTheHeadlessHint) {
  // A fresh process, so that its SDL starts with a video driver that has no OpenGL.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The child exits with 3 if no window opened and 0 if one did. The pattern is matched against
  // stderr and needs OpenGL to be named ahead of the --headless hint.
  EXPECT_EXIT(
      {
        std::string error;
        const std::optional<DesktopWindow> w = DesktopWindow::Open({}, error);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(w ? 0 : 3);
      },
      ::testing::ExitedWithCode(3), "OpenGL.*--headless");
  SDL_setenv("SDL_VIDEODRIVER", "", 1);
}

}  // namespace
}  // namespace hg
