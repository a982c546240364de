/*
 * Runs light components frame by frame and records when a light's intensity or colour changes. The
 * expected values are not stored: the tests reseed the shared random generator and repeat the
 * draws, so the number and order of draws are part of the behaviour being checked. One frame is
 * 0.125 s, which makes eight frames a second and keeps the pauses exact in binary. The floor
 * switch and the light log draw nothing and are checked by their object flags and written lines.
 */
#include <ostream>
#include <vector>

#include "scene_fx/distorted_light.h"
#include "scene_fx/light_blink.h"
#include "scene_fx/light_log.h"
#include "scene_fx/toggle_floor_lights.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

struct FlickerCase {
  const char* name;
  float min_time, max_time;
  float time_scale;
  int frames;
  std::vector<int> change_frames;  // frames (from 1) in which a new intensity is drawn
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const FlickerCase& c, std::ostream* os) {
  *os << c.name;
}

class FlickerTest : public SceneFxTest, public ::testing::WithParamInterface<FlickerCase> {};

// The flicker's draws, replayed on a freshly seeded generator: pause first, then intensity.
TEST_P(FlickerTest, DrawsThePauseThenTheIntensityAtTheGivenFrames) {
  const FlickerCase& c = GetParam();
  Light& lamp = MakeLight("Lamp");
  lamp.intensity = -1;  // no draw gives this
  QT_LightBlink& blink = *lamp.sceneObject().Add<QT_LightBlink>();
  blink.MinTime = c.min_time;
  blink.MaxTime = c.max_time;
  blink.MinIntensity = 1;
  blink.MaxIntensity = 3;
  engine.set_timeScale(c.time_scale);

  // A frame counts as a change when the intensity differs from the one before it. A pause of one
  // second gives frames 1, 9 and 17: the first draw needs no wait, and eight steps of 0.125 s then
  // bring the pause to exactly 0, which is enough for the next draw.
  std::vector<int> seen;
  for (int f = 1; f <= c.frames; ++f) {
    const float before = lamp.intensity;
    engine.Frame(kDt);
    if (lamp.intensity != before) seen.push_back(f);
  }
  EXPECT_EQ(seen, c.change_frames) << c.name;

  Random::Seed(kSeed);
  float pause = 0, intensity = -1;
  // Repeats one pair of draws per change and keeps the last pair, as that alone decides the
  // present intensity and pause. Swapping the two draws would pair the numbers wrongly.
  for (size_t i = 0; i < c.change_frames.size(); ++i) {
    pause = Random::Range(c.min_time, c.max_time);
    intensity = Random::Range(1.0f, 3.0f);
  }
  EXPECT_FLOAT_EQ(lamp.intensity, intensity) << c.name;
  if (!c.change_frames.empty()) {
    // The pause is not reduced in the frame that draws it. In the one-second case the last change
    // is at frame 17 of 20, so 3 frames have passed and 1 - 3 * 0.125 = 0.625 is left. At time
    // scale 0 the full pause remains.
    const int since = c.frames - c.change_frames.back();
    EXPECT_FLOAT_EQ(blink.pauseTime, pause - since * kDt * c.time_scale) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timings, FlickerTest,
    ::testing::Values(FlickerCase{"default pause: every frame", 0, 0.005f, 1, 5, {1, 2, 3, 4, 5}},
                      FlickerCase{"fixed one-second pause", 1, 1, 1, 20, {1, 9, 17}},
                      FlickerCase{"half-second pause", 0.5f, 0.5f, 1, 12, {1, 5, 9}},
                      FlickerCase{"paused time never runs the pause down", 1, 1, 0, 10, {1}}),
    [](const ::testing::TestParamInfo<FlickerCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the index is
      // used instead of the descriptive text.
      return "case" + std::to_string(info.index);
    });

TEST_F(SceneFxTest, FlickerClearedKeepsTheLastIntensityAndDrawsNothing) {
  Light& lamp = MakeLight("Lamp");
  QT_LightBlink& blink = *lamp.sceneObject().Add<QT_LightBlink>();
  Run(0.5f);
  const float last = lamp.intensity;
  blink.BlinkOn = false;
  // Takes the first number after seed 99, then seeds again and runs a second of frames. If the
  // cleared flicker drew even once, the next number would no longer be that first one.
  Random::Seed(99);
  const float reference = Random::Range(0.0f, 1.0f);
  Random::Seed(99);
  Run(1);
  EXPECT_FLOAT_EQ(lamp.intensity, last);
  EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), reference) << "the cleared flicker drew numbers";
}

TEST_F(SceneFxTest, FlickerWithTheSameSeedGivesTheSameTimeline) {
  auto timeline = [this] {
    Random::Seed(7);
    Light& lamp = MakeLight("Lamp");
    QT_LightBlink& blink = *lamp.sceneObject().Add<QT_LightBlink>();
    blink.MinTime = 0.1f;
    blink.MaxTime = 0.6f;
    std::vector<float> values;
    for (int f = 0; f < 40; ++f) {
      engine.Frame(kDt);
      values.push_back(lamp.intensity);
    }
    // The lamp has to be gone before the second timeline starts, because its flicker would draw
    // from the same generator and shift the new lamp's numbers.
    engine.Destroy(lamp.sceneObject());
    engine.Frame(kDt);
    return values;
  };
  const std::vector<float> first = timeline();
  EXPECT_EQ(timeline(), first);
}

class DistortionTest : public SceneFxTest {
 protected:
  // The lamp is a member with an initializer, so it exists before this body runs and its colour is
  // set before the component is added.
  DistortionTest() {
    lamp.color = kOwn;
    distort = lamp.sceneObject().Add<HE_H_distortedLight>();
    distort->distortColor = kDistort;
    distort->baseColor = {0, 0, 0, 1};  // replaced by the light's colour before the first frame
  }
  static constexpr Rgba kOwn{1, 0.9f, 0.7f, 1};
  static constexpr Rgba kDistort{0.2f, 0, 0, 1};
  Light& lamp = MakeLight("Lamp");
  HE_H_distortedLight* distort = nullptr;
};

TEST_F(DistortionTest, AlternatesAfterOneSecondThenAfterHalfToAllOfIt) {
  struct Change {
    int frame;
    Rgba color;
  };
  std::vector<Change> changes;
  Rgba shown = lamp.color;
  for (int f = 1; f <= 80; ++f) {
    engine.Frame(kDt);
    if (lamp.color != shown) {
      shown = lamp.color;
      changes.push_back({f, shown});
    }
  }
  EXPECT_EQ(distort->baseColor, kOwn);
  EXPECT_EQ(distort->myLight.get(), &lamp);
  // A gap is at most 8 frames, so 80 frames hold at least 10 changes; this guard keeps the loop
  // below from passing on an empty list.
  ASSERT_GE(changes.size(), 5u);
  EXPECT_EQ(changes[0].frame, 8) << "the first change after blinkFrequency (8 frames)";
  // Replay the restarts: each change draws once, and the next change comes when the iterator,
  // restarted at half a draw of 0..1, has counted back up to 1.
  Random::Seed(kSeed);
  int frame = changes[0].frame;
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].frame, frame) << "change " << i;
    EXPECT_EQ(changes[i].color, i % 2 == 0 ? kDistort : kOwn) << "change " << i;
    // A draw of 0.5 restarts the iterator at 0.25, and six steps of 0.125 bring it to 1, a gap of
    // 6 frames. The extreme draws 0 and 1 give gaps of 8 and 4.
    float iterator = Random::Range(0.0f, 1.0f) * 0.5f;
    int gap = 0;
    while (iterator < 1) {
      iterator += kDt;
      ++gap;
    }
    EXPECT_GE(gap, 4) << "at least half of blinkFrequency";
    EXPECT_LE(gap, 8) << "at most blinkFrequency";
    frame += gap;
  }
}

TEST_F(DistortionTest, ADistortionColourEqualToItsOwnShowsNoChange) {
  distort->distortColor = kOwn;
  for (int f = 0; f < 40; ++f) {
    engine.Frame(kDt);
    ASSERT_EQ(lamp.color, kOwn) << "frame " << f + 1;
  }
  // The comparison has a tolerance: a difference of about 1e-6 in one channel counts as the same
  // colour, 0.01 does not.
  EXPECT_TRUE(HE_H_distortedLight::SameColor(kOwn, {1, 0.9f, 0.7f + 1e-6f, 1}));
  EXPECT_FALSE(HE_H_distortedLight::SameColor(kOwn, {1, 0.9f, 0.71f, 1}));
}

TEST_F(SceneFxTest, DistortionWithoutALightKeepsTimeAndChangesNothing) {
  HE_H_distortedLight& d = *engine.CreateObject("Dark").Add<HE_H_distortedLight>();
  Run(3);
  EXPECT_EQ(d.myLight.get(), nullptr);
  // After 3 s the iterator would be far past the limit had it not been restarted, so the cycle
  // runs on without a light.
  EXPECT_LT(d.blinkIterator, d.blinkFrequency);
}

class FloorLightsTest : public SceneFxTest {
 protected:
  FloorLightsTest() {
    toggle.floorToActivate = &upper;
    toggle.floorToDeactivate = &lower;
    upper.SetActive(false);
  }
  SceneObject& upper = engine.CreateObject("UpperLights");
  SceneObject& lower = engine.CreateObject("LowerLights");
  toggleFloorLights& toggle = Volume<toggleFloorLights>("Stairs");
};

// Entering sets fixed states and does not flip them, so a second visit leaves the same result.
// Leaving changes nothing that the next entry depends on.
TEST_F(FloorLightsTest, ThePlayerSwapsTheSetsAndEnteringAgainDoesNotSwapBack) {
  Collider& player = Visitor("Player");
  toggle.OnVolumeEnter(player);
  EXPECT_TRUE(upper.activeFlag());
  EXPECT_FALSE(lower.activeFlag());
  toggle.OnVolumeLeave(player);
  toggle.OnVolumeEnter(player);
  EXPECT_TRUE(upper.activeFlag());
  EXPECT_FALSE(lower.activeFlag());
}

TEST_F(FloorLightsTest, OtherTagsAreIgnored) {
  // The lower-case "player" shows that the tag comparison is case-sensitive.
  for (const char* tag : {"Enemy", "Untagged", "player"}) toggle.OnVolumeEnter(Visitor(tag));
  EXPECT_FALSE(upper.activeFlag());
  EXPECT_TRUE(lower.activeFlag());
}

TEST_F(SceneFxTest, LightLogWritesOneLineAtTheStartAndOnePerChange) {
  Light& lamp = MakeLight("Lamp");
  lamp.intensity = 2;
  lamp.sceneObject().Add<LightLog>()->label = "lamp";
  engine.Frame(kDt);
  engine.Frame(kDt);
  lamp.intensity = 0.25f;
  engine.Frame(kDt);
  lamp.set_enabled(false);
  engine.Frame(kDt);
  // This destroys the light component and not its object, so the log on the same object keeps
  // running. The two frames that follow yield a single "no light" line.
  engine.Destroy(lamp);
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(log.Texts(), (Strings{"lamp: intensity 2.000, colour (1.000, 1.000, 1.000, 1.000), on",
                                  "lamp: intensity 0.250, colour (1.000, 1.000, 1.000, 1.000), on",
                                  "lamp: intensity 0.250, colour (1.000, 1.000, 1.000, 1.000), off",
                                  "lamp: no light"}));
}

}  // namespace
}  // namespace hg::test
