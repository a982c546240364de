/*
 * Tests player health from damage to game over: PlayerControls loses health on contacts,
 * HealthManager mirrors it in a bar and an overlay, and GameManager runs the game-over routine.
 * HealthTest wires these together; ThresholdTest sets health directly to check the display limits,
 * while ContactTest lets a trigger volume touch the player's body. The remaining tests cover
 * health set through the manager and the delayed refill by HealthBarHandler. Many checks depend on
 * whether a delay counts scaled or real time.
 */
#include "actors/health_bar_handler.h"
#include "actors/health_manager.h"
#include "actors/player_controls.h"
#include "actors_fixture.h"
#include "core/physics/character_body.h"
#include "core/services/first_person_body.h"
#include "core/ui/image.h"
#include "flow/game_manager.h"

namespace hg::test {
namespace {

// A level with a GameManager (HUD, hidden game-over panel), a player with its PlayerControls and
// blood overlay, and a HUD health bar with its own overlay.
class HealthTest : public ActorsTest {
 protected:
  HealthTest() {
    player.set_tag("Player");
    controls.BloodSplash = &Overlay("Blood");
    hud_bar = hud.Add<Image>();
    health.healthBar = hud_bar;
    health.bloodSplash = &Overlay("HudBlood");
    health.player = &player;
    panel.SetActive(false);
    manager.gameplayCanvas = &hud;
    manager.gameOver = &panel;
    manager.player = &player;
  }
  // Overlays start disabled, so one found enabled was switched on during the test.
  Image& Overlay(const char* name) {
    Image& image = *Object(name).Add<Image>();
    image.set_enabled(false);
    return image;
  }
  Image& PlayerOverlay() const { return *controls.BloodSplash; }
  Image& HudOverlay() const { return *health.bloodSplash; }
  /// The game-over routine has started: its first step hides the HUD.
  bool GameOverStarted() const { return !hud.activeFlag(); }

  SceneObject& player = Object("Player");
  PlayerControls& controls = *player.Add<PlayerControls>();
  SceneObject& hud = Object("Hud");
  HealthManager& health = *hud.Add<HealthManager>();
  // A second pointer to the bar, so that a test can detach it from the HealthManager and attach it
  // again.
  Image* hud_bar = nullptr;
  SceneObject& panel = Object("GameOverPanel");
  GameManager& manager = *Object("Manager").Add<GameManager>();
};

// PlayerControls' own frame check and HealthManager's bar and overlay, by health.
struct ThresholdCase {
  const char* name;
  float health;
  // Expected value of the flag PlayerControls keeps; in the table it is false exactly where the
  // player overlay shows.
  bool ifHealth;
  bool playerOverlay;
  bool red;
  bool hudOverlay;
};

class ThresholdTest : public HealthTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, BarsAndOverlaysFollowTheHealth) {
  const ThresholdCase& c = GetParam();
  // Written directly, without a contact, so only the per-frame checks can react.
  controls.currentHealth = c.health;
  engine.Frame(kDt);
  EXPECT_EQ(controls.ifHealth, c.ifHealth);
  EXPECT_EQ(PlayerOverlay().enabled(), c.playerOverlay);
  EXPECT_FLOAT_EQ(hud_bar->fillAmount(), c.health);
  EXPECT_EQ(hud_bar->color, c.red ? Rgba::red() : Rgba::white());
  EXPECT_EQ(HudOverlay().enabled(), c.hudOverlay);
}

// Each limit is strict. The bar is white at 0.3 and red at 0.29; the player overlay is on at 0.26,
// and the HUD overlay is still off at 0.25 but on at 0.2.
const ThresholdCase kThresholdCases[] = {
    {"Full", 1, true, false, false, false},
    {"AtTheRedLine", 0.3f, true, false, false, false},
    {"JustBelowTheRedLine", 0.29f, true, false, true, false},
    // 0.27 as a float is slightly above 0.27 in double precision.
    {"AtTheOverlayLineCountsAsAbove", 0.27f, true, false, true, false},
    {"PlayerOverlayOnly", 0.26f, false, true, true, false},
    {"AtTheHudOverlayLine", 0.25f, false, true, true, false},
    {"BothOverlays", 0.2f, false, true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Health, ThresholdTest, ::testing::ValuesIn(kThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, FrameChecksNeverHideAnOverlayTheyDoNotOwn) {
  PlayerOverlay().set_enabled(true);
  // While this is set, the HUD overlay stays as it is at high and low health alike. Once it is
  // cleared below, a single frame at 0.9 hides the overlay.
  controls.useHealth = true;
  HudOverlay().set_enabled(true);
  controls.currentHealth = 0.9f;
  Run(1);
  EXPECT_TRUE(PlayerOverlay().enabled());  // PlayerControls' frame check only switches it on
  EXPECT_TRUE(HudOverlay().enabled());     // useHealth: the HUD leaves its overlay alone
  controls.currentHealth = 0.1f;
  engine.Frame(kDt);
  EXPECT_TRUE(HudOverlay().enabled());
  controls.useHealth = false;
  controls.currentHealth = 0.9f;
  engine.Frame(kDt);
  EXPECT_FALSE(HudOverlay().enabled());
}

// Contacts come from the physics world: a creature's trigger volume moves onto the player's
// character body.
class ContactTest : public HealthTest {
 protected:
  ContactTest() {
    auto& body = *player.Add<CharacterBody>();
    body.center = {0, 1, 0};
    auto& volume = *crawler.Add<SphereCollider>();
    volume.isVolume = true;
    volume.center = {0, 1, 0};
    crawler.set_tag("Crawler");
    // Runs a frame with the two 20 units apart, so that the first move onto the player counts as
    // entering.
    engine.Frame(kDt);
  }
  /// Moves the creature onto the player and back away, one contact each time.
  void Touch() {
    crawler.transform().set_position({0, 0, 0.5f});
    engine.Frame(kDt);
    // Leaving is part of the contact: if the creature stayed, the next call would cause no new
    // enter and cost nothing.
    crawler.transform().set_position({0, 0, 20});
    engine.Frame(kDt);
  }

  SceneObject& crawler = Object("Crawler", {0, 0, 20});
};

TEST_F(ContactTest, OneContactCostsTheRateTimesThePhysicsStep) {
  ASSERT_FLOAT_EQ(engine.time().physicsStep, 0.02f);
  crawler.transform().set_position({0, 0, 0.5f});
  engine.Frame(kDt);
  EXPECT_EQ(log.Count("Trigger Enter"), 1);
  EXPECT_FLOAT_EQ(controls.currentHealth, 1 - 0.01f * 0.02f);  // 0.9998
  EXPECT_TRUE(PlayerOverlay().enabled());
  // Together with the next run this makes 0.625 seconds, so the overlay is seen on before the half
  // second is over and off after it.
  Run(0.25f);  // staying in contact costs nothing more
  EXPECT_EQ(log.Count("Trigger Enter"), 1);
  EXPECT_TRUE(PlayerOverlay().enabled());
  Run(0.375f);  // half a scaled second after the contact
  EXPECT_FALSE(PlayerOverlay().enabled());
  EXPECT_FALSE(GameOverStarted());
}

TEST_F(ContactTest, OtherTagsCostNothing) {
  crawler.set_tag("Enemy");
  Touch();
  EXPECT_FLOAT_EQ(controls.currentHealth, 1);
  EXPECT_FALSE(log.Has("Trigger Enter"));
}

TEST_F(ContactTest, ZeroHealthStartsTheGameOverOnceAndTheDamageStopsAtZero) {
  // With a physics step of 0.02, health goes from 1 to 0.4 on the first touch; the second would
  // reach -0.2 and is held at 0.
  controls.healthDamageRate = 30;  // 0.6 a contact
  Touch();
  EXPECT_FLOAT_EQ(controls.currentHealth, 0.4f);
  EXPECT_FALSE(GameOverStarted());
  Touch();
  EXPECT_EQ(controls.currentHealth, 0);  // clamped, not below
  EXPECT_TRUE(controls.once);
  EXPECT_TRUE(GameOverStarted());
  // The routine has hidden the HUD but is still waiting; the panel appears, and time stops, only
  // within the two-second run below.
  EXPECT_FALSE(panel.activeFlag());
  Touch();
  EXPECT_EQ(controls.currentHealth, 0);
  Run(2);  // real seconds
  EXPECT_TRUE(panel.activeFlag());
  EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(ContactTest, GhostModeContactIsLoggedButCostsNothing) {
  player.Add<FirstPersonBody>()->invulnerable = true;
  // Would cost 1.2 a contact, more than full health, so a single hit that counted could not go
  // unnoticed.
  controls.healthDamageRate = 60;
  Touch();
  EXPECT_EQ(log.Count("Trigger Enter"), 1);
  EXPECT_FLOAT_EQ(controls.currentHealth, 1);
  EXPECT_FALSE(PlayerOverlay().enabled());
  EXPECT_FALSE(controls.once);
  Run(3);
  EXPECT_FALSE(panel.activeFlag());
}

TEST_F(ContactTest, EachContactHidesTheOverlayHalfASecondLater) {
  engine.set_timeScale(0.5f);  // the hiding counts scaled time
  Touch();
  // Half a real second at this scale is only 0.25 scaled seconds; the second run reaches the half
  // second that hides the overlay.
  Run(0.5f);
  EXPECT_TRUE(PlayerOverlay().enabled());
  Run(0.5f);
  EXPECT_FALSE(PlayerOverlay().enabled());
}

TEST_F(HealthTest, HealthSetToZeroIsNoticedByTheHudOnly) {
  health.healthBar.reset();  // HUD off: nothing but PlayerControls looks
  engine.Frame(kDt);
  // Sets the health without a contact. PlayerControls starts the game over from a contact and not
  // from its frame check, so three seconds pass with nothing happening.
  manager.SetPlayerHealth(0);
  Run(3);
  EXPECT_FALSE(controls.once);
  EXPECT_FALSE(GameOverStarted());
  health.healthBar = hud_bar;
  // With the bar attached again, one frame is enough for HealthManager to see the zero and start
  // the routine.
  engine.Frame(kDt);
  EXPECT_TRUE(health.once);
  EXPECT_TRUE(GameOverStarted());
  Run(2);
  EXPECT_TRUE(panel.activeFlag());
}

// No frame runs in between, so both values must reach PlayerControls within the calls.
TEST_F(HealthTest, DamageRateAndHealthFromTheGameManager) {
  manager.SetPlayerDamageAmount(0.5f);
  manager.SetPlayerHealth(0.75f);
  EXPECT_FLOAT_EQ(controls.healthDamageRate, 0.5f);
  EXPECT_FLOAT_EQ(controls.currentHealth, 0.75f);
}

TEST_F(HealthTest, LowHealthRefillsAScaledSecondLater) {
  SceneObject& bar = Object("Bar");
  Image& image = *bar.Add<Image>();
  auto& handler = *bar.Add<HealthBarHandler>();
  controls.currentHealth = 0.1f;
  engine.Frame(kDt);
  // Neither reference was set by the test: the handler finds the image on its own object and the
  // player's controls by itself.
  EXPECT_EQ(handler.healthBar.get(), &image);
  EXPECT_EQ(handler.player.get(), &controls);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.1f);
  EXPECT_EQ(hud_bar->color, Rgba::red());
  handler.LowHealth();
  engine.set_timeScale(0);
  Run(3);
  EXPECT_FLOAT_EQ(controls.currentHealth, 0.1f);  // paused: the refill waits
  engine.set_timeScale(1);
  // The two runs after the pause add up to 1.125 scaled seconds, so the refill falls between them.
  Run(0.875f);
  EXPECT_FLOAT_EQ(controls.currentHealth, 0.1f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(controls.currentHealth, 0.3f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
  // The refill to 0.3 lands exactly on the red limit, which still counts as white.
  EXPECT_EQ(hud_bar->color, Rgba::white());
}

}  // namespace
}  // namespace hg::test
