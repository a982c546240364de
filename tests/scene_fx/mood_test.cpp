/*
 * Applies numbered moods to the scene's shared render settings and its sun, then reads back sky,
 * ambient light, intensity and fog. The fixture first gives these known scene values, so a mood
 * that leaves one alone can be told from a mood that sets it. A weather object takes its mood at
 * its first frame, so its fields must be filled in before the engine steps. Later calls such as
 * NightMode act at once, and the rainy night also starts a delayed action measured in scaled time.
 */
#include "scene_fx/fogg_controller.h"
#include "scene_fx/weather_controller.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

constexpr Rgba kSceneAmbient{0.1f, 0.2f, 0.3f, 1};
constexpr float kSceneIntensity = 0.8f;

class MoodTest : public SceneFxTest {
 protected:
  MoodTest() {
    settings().skybox = &scene_sky;
    settings().ambientLight = kSceneAmbient;
    settings().fog = true;
    sun.intensity = kSceneIntensity;
  }

  /// A weather object that applies `mood` at its first frame (after one frame has run).
  WeatherController& Weather(int mood) {
    WeatherController& w = *engine.CreateObject("Weather").Add<WeatherController>();
    w.skyday = &day_sky;
    w.skynight = &night_sky;
    w.dLight = &sun;
    // Despite its name this is a mood number and not a flag: 1 to 4 select a mood, and the other
    // values tried below leave the scene as it was.
    w.isDay = mood;
    return w;
  }

  /// The object tagged "HeadLight", with two hidden children.
  SceneObject& HeadLights() {
    SceneObject& car = engine.CreateObject("Car");
    car.set_tag("HeadLight");
    engine.CreateObject("Beams", &car).SetActive(false);
    engine.CreateObject("Spare", &car).SetActive(false);
    return car;
  }

  Material scene_sky{"Sky_Scene"};
  Material day_sky{"Sky_Day"};
  Material night_sky{"Sky_Night"};
  Light& sun = MakeLight("Sun");
};

struct MoodCase {
  int isDay;
  const char* sky;  // name of the material the sky shows after the first frame
  float intensity;
  Rgba ambient;
};

// Moods 1 and 2 share the day sky and differ in intensity, and neither touches the ambient light.
// The values 0, 5 and -1 lie outside the moods and change nothing.
TEST_F(MoodTest, EachMoodSetsSkyLightAndAmbientAndLeavesTheFog) {
  const MoodCase cases[] = {
      {0, "Sky_Scene", kSceneIntensity, kSceneAmbient},
      {1, "Sky_Day", 1, kSceneAmbient},
      {2, "Sky_Day", 0.2f, kSceneAmbient},
      {3, "Sky_Night", 0.5f, {0.4905f, 0.4905f, 0.4905f, 1}},
      {4, "Sky_Night", 0, {0.3215f, 0.3176f, 0.3176f, 1}},
      {5, "Sky_Scene", kSceneIntensity, kSceneAmbient},
      {-1, "Sky_Scene", kSceneIntensity, kSceneAmbient},
  };
  for (const MoodCase& c : cases) {
    // The settings and the sun outlive each weather object, so they are reset here; otherwise a
    // case that expects scene values would see those of the mood before it.
    settings().skybox = &scene_sky;
    settings().ambientLight = kSceneAmbient;
    sun.intensity = kSceneIntensity;
    WeatherController& w = Weather(c.isDay);
    engine.Frame(kDt);
    ASSERT_NE(settings().skybox, nullptr) << c.isDay;
    EXPECT_EQ(settings().skybox->name(), c.sky) << c.isDay;
    EXPECT_FLOAT_EQ(sun.intensity, c.intensity) << c.isDay;
    EXPECT_EQ(settings().ambientLight, c.ambient) << c.isDay;
    EXPECT_TRUE(settings().fog) << "no mood touches the fog: " << c.isDay;
    engine.Destroy(w.sceneObject());
    engine.Frame(kDt);
  }
}

TEST_F(MoodTest, WiredNightModeOverridesTheStartMood) {
  WeatherController& w = Weather(1);
  engine.Frame(kDt);
  w.NightMode();
  EXPECT_EQ(settings().skybox, &night_sky);
  EXPECT_FLOAT_EQ(sun.intensity, 0.5f);
  EXPECT_EQ(settings().ambientLight, (Rgba{0.4905f, 0.4905f, 0.4905f, 1}));
}

TEST_F(MoodTest, WithoutItsLightAMoodStillSetsSkyAndAmbient) {
  WeatherController& w = Weather(3);
  w.dLight = nullptr;
  engine.Frame(kDt);
  EXPECT_EQ(settings().skybox, &night_sky);
  EXPECT_EQ(settings().ambientLight, (Rgba{0.4905f, 0.4905f, 0.4905f, 1}));
  EXPECT_FLOAT_EQ(sun.intensity, kSceneIntensity);
}

// The mood starts at 0.125, so the light is due at 10.125. Running 9.875 s reaches 10.0, the 5
// paused seconds add nothing, and one more frame arrives exactly at the due time.
TEST_F(MoodTest, RainyNightShowsTheFirstHeadLightTenScaledSecondsLater) {
  SceneObject& car = HeadLights();
  SceneObject& beams = car.transform().GetChild(0)->sceneObject();
  SceneObject& spare = car.transform().GetChild(1)->sceneObject();
  Weather(4);
  engine.Frame(kDt);  // the mood starts at scaled time 0.125
  EXPECT_FLOAT_EQ(sun.intensity, 0);
  Run(9.875f);
  EXPECT_FALSE(beams.activeFlag()) << "9.875 s after the mood";
  // Paused time does not count towards the delay.
  engine.set_timeScale(0);
  Run(5);
  EXPECT_FALSE(beams.activeFlag());
  engine.set_timeScale(1);
  engine.Frame(kDt);
  EXPECT_TRUE(beams.activeFlag()) << "10 scaled seconds after the mood";
  EXPECT_FALSE(spare.activeFlag()) << "only the first child";
}

TEST_F(MoodTest, HeadLightsWithoutTheTaggedObjectOrWithoutChildrenDoNothing) {
  // No frame runs in this test, so the calls below are the sole source of any log entry.
  WeatherController& w = Weather(0);
  w.VehLightsOn();  // nobody carries the tag
  SceneObject& car = engine.CreateObject("Car");
  car.set_tag("HeadLight");
  w.VehLightsOn();  // the tagged object has no child
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(MoodTest, FogSwitchesOnAndOffAndKeepsItsLook) {
  settings().fog = false;
  settings().fogDensity = 0.07f;
  settings().fogColor = {0.2f, 0.3f, 0.4f, 1};
  FoggController& fog = *engine.CreateObject("Fog").Add<FoggController>();
  fog.SetFogOn();
  EXPECT_TRUE(settings().fog);
  fog.SetFogOff();
  EXPECT_FALSE(settings().fog);
  fog.SetFogOn();
  // The weather object's switch acts on the same shared settings as the fog controller, so it can
  // undo what that one turned on. Density and colour were set before the switching and must come
  // through unchanged.
  Weather(0).SetFogOff();
  EXPECT_FALSE(settings().fog);
  EXPECT_FLOAT_EQ(settings().fogDensity, 0.07f);
  EXPECT_EQ(settings().fogColor, (Rgba{0.2f, 0.3f, 0.4f, 1}));
}

}  // namespace
}  // namespace hg::test
