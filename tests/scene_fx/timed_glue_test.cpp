/*
 * Drives the timed and one-call scene effects through the engine: delayed hiding, showing and
 * destroying, keeping an object across scene changes, handing over a weapon and turning fruit. A
 * test builds its objects, sets fields, then moves time with Run or engine.Frame and reads the
 * results. Several delays are checked one kDt frame before they are due and again on the due
 * frame, so the frame counts matter. Objects expected to vanish are held by Ref, which tests false
 * once its object is destroyed.
 */
#include <numbers>

#include "core/services/first_person_weapon.h"
#include "scene_fx/active_my_weapon.h"
#include "scene_fx/destroy_after.h"
#include "scene_fx/do_not_destroy_on_load.h"
#include "scene_fx/event_script.h"
#include "scene_fx/fruits_tester.h"
#include "scene_fx/on_event_call.h"
#include "scene_fx/set_false_me.h"
#include "scene_fx/set_false_me_reverse.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

TEST_F(SceneFxTest, EventScriptFiresOnEnableDisableAndRequest) {
  SceneObject& o = engine.CreateObject("Events");
  // The object is off while the component is added, so the listeners are in place before the first
  // enable event; on an active object that event would go unrecorded.
  o.SetActive(false);
  EventScript& e = *o.Add<EventScript>();
  Record(e.OnEnableEvent, "enable");
  Record(e.OnDisableEvent, "disable");
  Record(e.OnCustomEvent, "custom");
  o.SetActive(true);
  e.DoSomeThing();
  e.set_enabled(false);
  e.set_enabled(true);
  EXPECT_EQ(events, (Strings{"enable", "custom", "disable", "enable"}));
}

TEST_F(SceneFxTest, LateCallObjShowsTheObjectAfterTwoScaledSeconds) {
  EventScript& e = *engine.CreateObject("Events").Add<EventScript>();
  SceneObject& shown = engine.CreateObject("Note");
  shown.SetActive(false);
  e.obj = &shown;
  e.LateCallObj();
  EXPECT_TRUE(e.IsCallPending("LateMe"));
  // 15 frames of 0.125 s, one short of the 2 s delay. The 24 frames at time scale 0 add nothing,
  // so the single frame after them reaches 2 s.
  Run(1.875f);
  engine.set_timeScale(0);
  Run(3);
  EXPECT_FALSE(shown.activeFlag()) << "paused time does not count";
  engine.set_timeScale(1);
  Run(0.125f);
  EXPECT_TRUE(shown.activeFlag());
  EXPECT_TRUE(log.entries().empty()) << "the late call finds its operation by name";
}

TEST_F(SceneFxTest, SetFalseMeSchedulesOneHidePerEnabling) {
  SceneObject& o = engine.CreateObject("Flash");
  SetFalseMe& s = *o.Add<SetFalseMe>();  // enabled now, at scaled time 0: due at 2
  Run(0.5f);
  // Switching the component off does not cancel the call already pending: the hide due at 2 s
  // still arrives, and the next enabling adds its own.
  s.set_enabled(false);
  Run(0.5f);
  s.set_enabled(true);  // due at 3
  Run(1);
  EXPECT_FALSE(o.activeFlag()) << "the first call at 2 s";
  o.SetActive(true);  // enables it once more: due at 4
  Run(1);
  EXPECT_FALSE(o.activeFlag()) << "the second call at 3 s";
  // This activation adds a call due at 5 s, past the end of the test, so the hide at 4 s belongs
  // to the previous one.
  o.SetActive(true);
  Run(0.875f);
  EXPECT_TRUE(o.activeFlag());
  Run(0.125f);
  EXPECT_FALSE(o.activeFlag()) << "the third call at 4 s";
}

TEST_F(SceneFxTest, SetFalseMeReverseShowsItsObjectAfterItsTime) {
  SceneObject& target = engine.CreateObject("Door light");
  target.SetActive(false);
  SceneObject& o = engine.CreateObject("Timer");
  // The fields are filled in while the object is off, because the delay starts at the switch-on:
  // after seven frames the target is still hidden, and the eighth shows it.
  o.SetActive(false);
  SetFalseMeReverse& s = *o.Add<SetFalseMeReverse>();
  s.time = 1;
  s.gb = &target;
  o.SetActive(true);
  Run(0.875f);
  EXPECT_FALSE(target.activeFlag());
  Run(0.125f);
  EXPECT_TRUE(target.activeFlag());
  EXPECT_TRUE(o.activeFlag()) << "its own object stays";
}

TEST_F(SceneFxTest, DestroyAfterCountsFromTheFirstFrame) {
  const Ref<SceneObject> at_once(&engine.CreateObject("Spark"));
  at_once->Add<DestroyAfter>();
  SceneObject& later = engine.CreateObject("Smoke");
  later.Add<DestroyAfter>()->time = 1;
  const Ref<SceneObject> later_ref(&later);
  engine.Frame(kDt);
  EXPECT_FALSE(at_once) << "the default 0 destroys in the first frame";
  // The 1 s delay starts in the first frame, at 0.125 s, so it is due at 1.125 s: these seven
  // frames reach 1 s with the object alive, and the next one destroys it.
  Run(0.875f);
  EXPECT_TRUE(later_ref);
  Run(0.125f);
  EXPECT_FALSE(later_ref);
}

TEST_F(SceneFxTest, DoNotDestroyOnLoadKeepsTheFirstCopyAcrossSceneChanges) {
  SceneObject& music = engine.CreateObject("Music");
  DoNotDestroyOnLoad& kept = *music.Add<DoNotDestroyOnLoad>();
  EXPECT_EQ(DoNotDestroyOnLoad::instance.get(), &kept);
  EXPECT_TRUE(music.survivesSceneChange());

  // The scene is loaded again: its copy comes up and removes itself.
  engine.UnloadSceneObjects();
  ASSERT_EQ(DoNotDestroyOnLoad::instance.get(), &kept);
  const Ref<SceneObject> copy(&engine.CreateObject("Music"));
  copy->Add<DoNotDestroyOnLoad>();
  EXPECT_FALSE(copy->survivesSceneChange());
  engine.Frame(kDt);
  EXPECT_FALSE(copy);

  // Switching the kept one off and on again keeps it.
  kept.set_enabled(false);
  // Enabling again finds instance already pointing at this component, which must not be taken for
  // a copy; the frame below gives a wrong removal time to happen.
  kept.set_enabled(true);
  engine.Frame(kDt);
  ASSERT_EQ(DoNotDestroyOnLoad::instance.get(), &kept);

  // Once the kept one is gone, the next copy is kept instead.
  engine.Destroy(music);
  engine.Frame(kDt);
  EXPECT_EQ(DoNotDestroyOnLoad::instance.get(), nullptr);
  SceneObject& next = engine.CreateObject("Music");
  DoNotDestroyOnLoad& now_kept = *next.Add<DoNotDestroyOnLoad>();
  EXPECT_EQ(DoNotDestroyOnLoad::instance.get(), &now_kept);
}

TEST_F(SceneFxTest, DoNotDestroyOnLoadOnAChildKeepsItsWholeTree) {
  SceneObject& root = engine.CreateObject("Services");
  SceneObject& child = engine.CreateObject("Keeper", &root);
  child.Add<DoNotDestroyOnLoad>();
  EXPECT_TRUE(root.survivesSceneChange());
}

TEST_F(SceneFxTest, OnEventCallShowsAndHidesItsObjects) {
  OnEventCall& c = *engine.CreateObject("Wall").Add<OnEventCall>();
  c.OnCrack();  // nothing set: nothing happens
  SceneObject& crack = engine.CreateObject("Crack");
  SceneObject& sound = engine.CreateObject("CrashSound");
  crack.SetActive(false);
  sound.SetActive(false);
  c.crack = &crack;
  c.crashSound = &sound;
  c.OnCrack();
  EXPECT_TRUE(crack.activeFlag());
  c.NoCrack();
  EXPECT_FALSE(crack.activeFlag());
  c.CamShake();
  EXPECT_TRUE(sound.activeFlag());
}

TEST_F(SceneFxTest, ActiveMyWeaponHandsTheWeaponOver) {
  FirstPersonWeapon& gun = *engine.CreateObject("Gun").Add<FirstPersonWeapon>();
  ActiveMyWeapon& a = *engine.CreateObject("Pickup").Add<ActiveMyWeapon>();
  a.Active();  // no weapon set: nothing happens
  a.setActive = &gun;
  a.Active();
  EXPECT_TRUE(gun.haveWeapon);
}

TEST_F(SceneFxTest, FruitsTurnOneRadianASecondInAlternateSenses) {
  fruits_tester& t = *engine.CreateObject("Bowl").Add<fruits_tester>();
  // Fruit0 to Fruit2 fill slots 0 to 2, the empty entry takes slot 3, and from Fruit3 on each
  // fruit lands one slot above its number.
  for (int i = 0; i < 12; ++i) {
    SceneObject& f = engine.CreateObject("Fruit" + std::to_string(i));
    f.transform().set_position({static_cast<float>(i), 1, 2});
    t.fruits.push_back(&f);
    if (i == 2) t.fruits.push_back(nullptr);  // an empty slot takes an index too
  }
  Run(1);
  for (size_t slot = 0; slot < t.fruits.size(); ++slot) {
    SceneObject* f = t.fruits[slot].get();
    if (f == nullptr) continue;
    // The sense follows the slot, not the fruit's number: Fruit3 sits in slot 4 and turns
    // positively. Slots from 10 on stay still, which covers Fruit9 to Fruit11.
    const float radians = slot >= 10 ? 0.0f : (slot % 2 == 0 ? 1.0f : -1.0f);
    const Vec3 expected =
        Quat::AngleAxis(radians * 180 / std::numbers::pi_v<float>, Vec3::up()) * Vec3::forward();
    const Vec3 forward = f->transform().forward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f) << f->name();
    EXPECT_NEAR(forward.y, 0, 1e-5f) << f->name();
    EXPECT_NEAR(forward.z, expected.z, 1e-4f) << f->name();
    const Vec3 p = f->transform().position();
    // The digits after the five letters of "Fruit" give the starting x, so a fruit that circled
    // the origin instead of turning on the spot would fail here.
    EXPECT_NEAR(p.x, static_cast<float>(std::stoi(f->name().substr(5))), 1e-5f) << "in place";
    EXPECT_NEAR(p.z, 2, 1e-5f) << "in place";
  }
}

}  // namespace
}  // namespace hg::test
