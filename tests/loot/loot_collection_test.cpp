/*
 * Checks how loot is collected, how its value is counted and what remains of it. Loot settles its
 * value and sounds in its first frame, so tests that call CollectLoot themselves run a frame
 * first. Collecting adds the value to the manager's total, which is kept in prefs under "Gold",
 * and then removes the object at the end of the frame or after its collect clip. A loot reference
 * may therefore dangle after the next frame; tests that go on hold a Ref or look objects up
 * through the engine.
 */
#include "core/audio/sound_source.h"
#include "core/render/particle_effect.h"
#include "core/render/text_3d.h"
#include "loot/destroy_particle_system.h"
#include "loot/text_behaviour.h"
#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

class LootCollectionTest : public LootTest {};

// Stops at the first enabled renderer or collider. An object that has neither gives false as well.
bool AnyEnabled(SceneObject& o) {
  for (Renderer* r : o.FindAllInChildren<Renderer>()) {
    if (r->enabled()) return true;
  }
  for (Collider* c : o.FindAllInChildren<Collider>()) {
    if (c->enabled()) return true;
  }
  return false;
}

// The runtime's camera ray delivers pointer-over; the loot under it is collected once.
TEST_F(LootCollectionTest, PointingAtLootCollectsItOnce) {
  LootManager& manager = Manager(100);
  LootObject& loot = Loot([](LootObject& l) { l.lootValueMin = 5; });
  // A Ref can still be asked about after the object is gone, which the plain `loot` reference
  // cannot.
  const Ref<SceneObject> object = &loot.sceneObject();
  AimAtScreenCentre();
  engine.Frame(kDt);
  EXPECT_EQ(log.Count("Collecting"), 1);
  EXPECT_EQ(manager.totalMoney, 105);
  EXPECT_FALSE(Alive(object)) << "without a collect clip it goes at the end of the frame";
  // Keeps the pointer in place for further frames; a second collection would raise the count and
  // the total.
  Run(0.5f);
  EXPECT_EQ(log.Count("Collecting"), 1);
  // Prefs hold the new total, 100 + 5, and not the value of the single find.
  EXPECT_EQ(prefs.GetInt("Gold"), 105);
}

// The pointer phase runs before first-frame hooks: loot that appears under the pointer must
// still count the value it decides, not the 0 it had before.
TEST_F(LootCollectionTest, LootAppearingUnderThePointerCountsItsDecidedValue) {
  Manager(0);
  AimAtScreenCentre();
  // Runs a frame with the pointer already in place, so the loot created next is under it from its
  // very first frame.
  engine.Frame(kDt);
  // Starts at -1 so that a failure tells its cause: -1 means the event did not fire, 0 that it
  // fired before the value was decided.
  int32_t collected_value = -1;
  Loot([&](LootObject& l) {
    l.lootValueMin = 9;
    l.lootValueMax = 9;
    l.collectEvent.AddListener([&collected_value, &l] { collected_value = l.lootValue; });
  });
  engine.Frame(kDt);
  EXPECT_EQ(collected_value, 9);
  EXPECT_EQ(prefs.GetInt("Gold"), 9);
  EXPECT_EQ(log.Count("Collecting"), 1);
}

TEST_F(LootCollectionTest, NothingIsCollectedWhileThePointerIsElsewhere) {
  Manager(0);
  LootObject& loot = Loot([](LootObject& l) { l.lootValueMin = 5; });
  AimAtScreenCentre();
  // No frame runs between the two aims, so the first position is never acted upon.
  AimAway();
  Run(0.5f);
  EXPECT_FALSE(loot.collected());
  EXPECT_FALSE(log.Has("Collecting"));
}

// The loot outlives the frame only if it has a clip and audio is on; the rows switch off one
// condition at a time.
struct RemovalCase {
  const char* name;
  bool playAudio;
  bool with_clip;
  bool stays_while_the_clip_plays;
};

class LootRemovalTest : public LootTest, public ::testing::WithParamInterface<RemovalCase> {};

// With a collect clip the loot is invisible and inert until the clip has played its length.
TEST_P(LootRemovalTest, LootGoesAtTheEndOfTheFrameOrAfterItsClip) {
  const RemovalCase& c = GetParam();
  Manager(0);
  const SoundClip& chime = Clip("chime", 0.5f);
  LootObject& loot = Loot([&](LootObject& l) {
    l.lootValueMin = 1;
    l.playAudio = c.playAudio;
    l.collectClip = c.with_clip ? &chime : nullptr;
  });
  const Ref<SceneObject> object = &loot.sceneObject();
  engine.Frame(kDt);  // first frame: value, sounds
  loot.CollectLoot();
  // Removal takes effect at the end of a frame, so one has to pass before the object can be seen
  // to be gone.
  engine.Frame(kDt);
  ASSERT_EQ(Alive(object), c.stays_while_the_clip_plays) << c.name;
  // Past this point the loot is used directly, which is allowed only while it still exists.
  if (!c.stays_while_the_clip_plays) return;
  EXPECT_FALSE(AnyEnabled(*object)) << "renderers and colliders are off";
  const SoundSource* source = loot.audioSource.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, &chime);
  EXPECT_FALSE(source->loop);
  EXPECT_TRUE(source->isPlaying());
  // Two runs of 0.25 cover the 0.5 second clip: the object is still there halfway and gone after
  // the second.
  Run(0.25f);
  EXPECT_TRUE(Alive(object));
  Run(0.25f);
  EXPECT_FALSE(Alive(object)) << c.name;
}

const RemovalCase kRemovalCases[] = {
    {"clip and audio on", true, true, true},
    {"clip with audio off", false, true, false},
    {"no clip", true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Clips, LootRemovalTest, ::testing::ValuesIn(kRemovalCases));

TEST_F(LootCollectionTest, CollectEventFiresLastWhileTheLootStillExists) {
  LootManager& manager = Manager(0);
  LootObject& loot = Loot([](LootObject& l) { l.lootValueMin = 3; });
  engine.Frame(kDt);
  std::vector<std::string> seen;
  loot.collectEvent.AddListener([&] {
    // The text captures the state at the moment of the event: the value is already added and the
    // removal already requested, yet the object can still be used. A listener may rely on both.
    seen.push_back("total " + std::to_string(manager.totalMoney) +
                   (loot.sceneObject().destroyRequested() ? " removal requested" : ""));
  });
  loot.CollectLoot();
  loot.CollectLoot();  // a second wired call: nothing more
  EXPECT_EQ(seen, (std::vector<std::string>{"total 3 removal requested"}));
  EXPECT_EQ(manager.totalMoney, 3);
  EXPECT_EQ(log.Count("Collecting"), 1);
}

// The value is lost but the removal is not held up, so the player does not meet loot that cannot
// be picked up.
TEST_F(LootCollectionTest, WithoutAManagerTheLootStillGoesAndSaysTheValueIsNotCounted) {
  LootObject& loot = Loot([](LootObject& l) { l.lootValueMin = 4; });
  const Ref<SceneObject> object = &loot.sceneObject();
  engine.Frame(kDt);
  loot.CollectLoot();
  engine.Frame(kDt);
  EXPECT_FALSE(Alive(object));
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "LootObject 'Loot': no LootManager in the scene, the value of 4 is not "
                      "counted"));
  EXPECT_EQ(prefs.GetInt("Gold"), 0);
}

TEST_F(LootCollectionTest, SoundsAnAudioSourceIsAddedAndTheIdleLoopFollowsTheSpawnClip) {
  const SoundClip& spawn = Clip("spawn", 0.5f);
  const SoundClip& idle = Clip("idle", 2);
  LootObject& loot = Loot([&](LootObject& l) {
    l.playAudio = true;
    l.spawnClip = &spawn;
    l.idleClip = &idle;
  });
  engine.Frame(kDt);
  // The loot was given no source, so the one found here was added by its first frame.
  const SoundSource* source = loot.sceneObject().Find<SoundSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(loot.audioSource.get(), source);
  EXPECT_EQ(source->clip, &spawn);
  EXPECT_TRUE(source->isPlaying());
  Run(0.25f);
  EXPECT_EQ(source->clip, &spawn);
  // Together with the run above this makes 0.625 seconds, past the 0.5 second spawn clip, so the
  // idle loop has taken over.
  Run(0.375f);
  EXPECT_EQ(source->clip, &idle);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

// The idle routine must not start its loop over the collect sound of a loot collected early.
TEST_F(LootCollectionTest, CollectingBeforeTheIdleLoopKeepsTheCollectSound) {
  Manager(0);
  const SoundClip& spawn = Clip("spawn", 0.5f);
  const SoundClip& idle = Clip("idle", 2);
  // One second long, so the clip is still playing after the 0.75 seconds below and the loot can
  // still be inspected.
  const SoundClip& chime = Clip("chime", 1);
  LootObject& loot = Loot([&](LootObject& l) {
    l.playAudio = true;
    l.spawnClip = &spawn;
    l.idleClip = &idle;
    l.collectClip = &chime;
  });
  engine.Frame(kDt);
  loot.CollectLoot();
  // Goes past the end of the spawn clip at 0.5, the moment when the idle loop would have started.
  Run(0.75f);
  const SoundSource* source = loot.audioSource.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, &chime);
  EXPECT_FALSE(source->loop);
}

TEST_F(LootCollectionTest, HighlightIsAChildAtTheLootsPoseAndGoesWithTheLoot) {
  Manager(0);
  const ObjectTemplate& glow = Template("Glow", R"({"name": "Glow", "components": [
      {"kind": "ParticleEffect", "startColor": [1, 1, 0, 1]}]})");
  LootObject& loot = Loot(
      [&](LootObject& l) {
        l.showHighlight = true;
        l.highlightEffect = &glow;
      },
      {1, 2, 3});
  engine.Frame(kDt);
  Transform* child = loot.transform().Find("Glow");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->position(), (Vec3{1, 2, 3}));
  // Taken before collecting and used before another frame runs, while the child still exists.
  SceneObject& highlight = child->sceneObject();
  loot.CollectLoot();
  // The highlight is switched off within CollectLoot itself and does not wait for the removal.
  EXPECT_FALSE(highlight.activeFlag());
}

TEST_F(LootCollectionTest, HighlightNeedsItsSwitch) {
  const ObjectTemplate& glow = Template("Glow", R"({"name": "Glow"})");
  LootObject& loot = Loot([&](LootObject& l) { l.highlightEffect = &glow; });
  engine.Frame(kDt);
  EXPECT_EQ(loot.transform().Find("Glow"), nullptr);
}

// The effect and the value text live under "LootFXContainer" (made when missing), so they
// outlive the loot; the effect removes itself once its particles are done.
TEST_F(LootCollectionTest, CollectEffectAndValueTextOutliveTheLoot) {
  Manager(0);
  // Emits for 0.25 seconds without looping and its particles live 0.25 more, so it is done well
  // before the one-second run ends. The text stays visible for 5 seconds and so must still be
  // there at that point.
  const ObjectTemplate& sparkle = Template("Sparkle", R"({"name": "Sparkle", "components": [
      {"kind": "ParticleEffect", "loop": false, "duration": 0.25, "emissionRate": 0,
       "burstCount": 5, "startLifetime": 0.25}]})");
  const ObjectTemplate& text = Template("ValueText", R"({"name": "ValueText", "components": [
      {"kind": "Text3D"}, {"kind": "TextBehaviour", "timeVisible": 5}]})");
  LootObject& loot = Loot(
      [&](LootObject& l) {
        l.lootValueMin = 7;
        l.showEffects = true;
        l.lootCollectEffect = &sparkle;
        l.displayValue = true;
        l.valueText = &text;
        l.valuePrefix = "+";
        l.valueSuffix = " gold";
      },
      {0, 1, 5});
  // The container is missing until the loot's first frame creates it.
  EXPECT_EQ(engine.Find("LootFXContainer"), nullptr);
  engine.Frame(kDt);
  SceneObject* container = engine.Find("LootFXContainer");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(loot.lootFXContainer.get(), container);
  loot.CollectLoot();
  // Lets the loot go, so what is found below has survived it.
  engine.Frame(kDt);

  Transform* effect = container->transform().Find("Sparkle");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->position(), (Vec3{0, 1, 5}));
  // The template does not have this component; it is added to the copy when the loot is collected.
  EXPECT_NE(effect->sceneObject().Find<DestroyParticleSystem>(), nullptr);
  const Ref<SceneObject> effect_object = &effect->sceneObject();
  Transform* shown = container->transform().Find("ValueText");
  ASSERT_NE(shown, nullptr);
  // Prefix, value and suffix are joined as they are, so the space before "gold" has to come from
  // the suffix.
  EXPECT_EQ(shown->sceneObject().Find<Text3D>()->text, "+7 gold");
  EXPECT_EQ(shown->position(), (Vec3{0, 1, 5}));

  Run(1);
  EXPECT_FALSE(Alive(effect_object)) << "the finished effect removed itself";
  EXPECT_NE(container->transform().Find("ValueText"), nullptr);
}

// Both templates are assigned but showEffects and displayValue are left alone, so a template by
// itself must not create anything.
TEST_F(LootCollectionTest, EffectsNeedTheirSwitches) {
  Manager(0);
  const ObjectTemplate& sparkle = Template("Sparkle", R"({"name": "Sparkle"})");
  const ObjectTemplate& text = Template("ValueText", R"({"name": "ValueText",
      "components": [{"kind": "Text3D"}]})");
  LootObject& loot = Loot([&](LootObject& l) {
    l.lootCollectEffect = &sparkle;
    l.valueText = &text;
  });
  engine.Frame(kDt);
  loot.CollectLoot();
  EXPECT_EQ(engine.Find("Sparkle"), nullptr);
  EXPECT_EQ(engine.Find("ValueText"), nullptr);
}

// Two ways to have no text: the first loot has no template at all, while the second has one whose
// copy lacks a Text3D. They give different warnings, which tells the two mistakes apart.
TEST_F(LootCollectionTest, MissingValueTextIsAWarningNotACrash) {
  Manager(0);
  const ObjectTemplate& bare = Template("Bare", R"({"name": "Bare"})");
  LootObject& first = Loot([](LootObject& l) { l.displayValue = true; });
  LootObject& second = Loot([&](LootObject& l) {
    l.displayValue = true;
    l.valueText = &bare;
  });
  engine.Frame(kDt);
  first.CollectLoot();
  second.CollectLoot();
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "LootObject 'Loot': displayValue is set but valueText is not"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "LootObject 'Loot': the valueText copy has no Text3D"));
}

}  // namespace
}  // namespace hg::test
