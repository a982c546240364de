/*
 * Checks that pick-ups change a FirstPersonBody and that the health, hunger and thirst bars follow
 * it. KitTest runs one frame for the bars to take their totals, applies the pick-ups, then runs
 * another frame and compares values and fills. The plain tests cover components without a body and
 * a body that starts with no hit points.
 */
#include "actors/kit_bars.h"
#include "actors/kit_pickups.h"
#include "actors_fixture.h"
#include "core/services/first_person_body.h"
#include "core/ui/image.h"

namespace hg::test {
namespace {

// The first-person body's values and their bars, after pick-ups.
struct KitCase {
  const char* name;
  float hit, hunger, thirst;  // at the first frame
  float boost, fill;          // the pick-ups' amounts (0: not used)
  float hitAfter, hungerAfter, thirstAfter;
  // Expected fills. Health is shown as a share of its total, while hunger and thirst are shown
  // inverted: the lower the value, the fuller the bar.
  float healthBar, hungerBar, thirstBar;
};

class KitTest : public ActorsTest, public ::testing::WithParamInterface<KitCase> {
 protected:
  Image& Bar(const char* name) { return *Object(name).Add<Image>(); }
};

TEST_P(KitTest, PickUpsChangeTheBodyAndTheBarsShowIt) {
  const KitCase& c = GetParam();
  auto& body = *Object("Body").Add<FirstPersonBody>();
  // Stops the body's own changes over time, so that only the pick-ups move the values.
  body.hungerRate = body.thirstRate = body.starveDamageRate = 0;
  body.set_hitPoints(c.hit);
  body.set_hungerPoints(c.hunger);
  body.set_thirstPoints(c.thirst);
  SceneObject& hud = Object("Hud");
  auto& health = *hud.Add<PlayerHealthbar>();
  health.playerhealth = &body;
  health.healthbar = &Bar("HealthBar");
  auto& hunger = *hud.Add<PlayerHunger>();
  hunger.playerhunger = &body;
  hunger.hungerbar = &Bar("HungerBar");
  auto& thirst = *hud.Add<PlayerThrist>();
  thirst.playerthrist = &body;
  thirst.thirsthbar = &Bar("ThirstBar");
  auto& booster = *hud.Add<HealthBooster>();
  booster.myPlayer = &body;
  booster.boostAmount = c.boost;
  auto& filler = *hud.Add<HungerFiller>();
  filler.myPlayer = &body;
  filler.fillAmount = c.fill;
  // Must run before the pick-ups, because the health bar takes the hit points of this frame as its
  // total.
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(health.totalHealth, c.hit);
  EXPECT_FLOAT_EQ(hunger.totalHunger, 100);
  EXPECT_FLOAT_EQ(thirst.totalThirst, 100);
  if (c.boost != 0) booster.BoostMyHealth();
  if (c.fill != 0) filler.FillMyHunger();
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(body.hitPoints(), c.hitAfter);
  EXPECT_FLOAT_EQ(body.hungerPoints(), c.hungerAfter);
  EXPECT_FLOAT_EQ(body.thirstPoints(), c.thirstAfter);
  EXPECT_FLOAT_EQ(health.healthbar->fillAmount(), c.healthBar);
  EXPECT_FLOAT_EQ(hunger.hungerbar->fillAmount(), c.hungerBar);
  EXPECT_FLOAT_EQ(thirst.thirsthbar->fillAmount(), c.thirstBar);
}

// The filler takes 30 from both: hunger 50 becomes 20 and fills 0.8, thirst 80 becomes 50 and
// fills 0.5. A boost from 50 to 80 exceeds the total of 50 and shows 1, and 40 of 80 shows 0.5. In
// the last case the body holds its values at 100 and 0.
const KitCase kKitCases[] = {
    {"FillerLowersHungerAndThirst", 100, 50, 80, 0, 30, 100, 20, 50, 1, 0.8f, 0.5f},
    {"BoostAboveTheFirstFrameShowsFull", 50, 0, 0, 30, 0, 80, 0, 0, 1, 1, 1},
    {"HalfHealth", 80, 0, 0, -40, 0, 40, 0, 0, 0.5f, 1, 1},
    {"TheBodyKeepsItsOwnLimits", 100, 10, 10, 50, 30, 100, 0, 0, 1, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Kit, KitTest, ::testing::ValuesIn(kKitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorsTest, BarsAndPickUpsWithoutABodyDoNothing) {
  SceneObject& hud = Object("Hud");
  auto& bar = *Object("Bar").Add<Image>();
  // All three components share this image, so a write by one of them would disturb the 0.4.
  bar.set_fillAmount(0.4f);
  hud.Add<PlayerHealthbar>()->healthbar = &bar;
  hud.Add<PlayerHunger>()->hungerbar = &bar;
  hud.Add<PlayerThrist>()->thirsthbar = &bar;
  hud.Add<MyHealthBooster>()->BoostMyHealth();
  hud.Add<HungerFiller>()->FillMyHunger();
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);
}

TEST_F(ActorsTest, HealthBarOfABodyThatStartedWithNoHitPoints) {
  auto& body = *Object("Body").Add<FirstPersonBody>();
  body.invulnerable = true;
  body.set_hitPoints(0);
  auto& health = *Object("Hud").Add<PlayerHealthbar>();
  health.playerhealth = &body;
  health.healthbar = Object("Bar").Add<Image>();
  engine.Frame(kDt);
  // The total is 0 here, and the bar must show empty instead of the result of dividing zero by
  // zero.
  EXPECT_FLOAT_EQ(health.healthbar->fillAmount(), 0);
  auto& booster = *Object("Pickup").Add<MyHealthBooster>();
  booster.myPlayer = &body;
  booster.boostAmount = 10;
  booster.BoostMyHealth();
  engine.Frame(kDt);
  // Ten points over a total of 0 show as a full bar.
  EXPECT_FLOAT_EQ(health.healthbar->fillAmount(), 1);
}

}  // namespace
}  // namespace hg::test
