/*
 * Feeds hand-made entries, leaves and contacts to the trigger components and checks the events,
 * fields, prefs and objects they change. The tests call OnVolumeEnter, OnVolumeLeave and OnContact
 * directly with visitors that stand far away, so results depend on the order of the calls and not
 * on physics. Listeners added with Record append to one shared events list, which the tag loops
 * clear between cases. AnotherTriggerEvent also shares one prefs key between its instances and
 * resets it during the first frame, so a frame has to run before the entries that are counted.
 */
#include "core/physics/contact.h"
#include "core/physics/rigid_body.h"
#include "flow/game_manager.h"
#include "scene_fx/another_trigger_event.h"
#include "scene_fx/destroy_on_trigger_enter.h"
#include "scene_fx/on_trigger_envent.h"
#include "scene_fx/trigger_event.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

struct TagCase {
  const char* otherTag;
  const char* tag;
  bool match;
};

// Exact, case-sensitive comparison with the other collider's own tag.
const TagCase kTagCases[] = {
    {"Player", "Player", true},   {"Player", "Untagged", false}, {"Player", "player", false},
    {"Player", "Player ", false}, {"Enemy", "Enemy", true},      {"", "Untagged", false},
};

TEST_F(SceneFxTest, TriggerEventFiresOnlyForItsTag) {
  for (const TagCase& c : kTagCases) {
    TriggerEvent& t = Volume<TriggerEvent>("Trigger");
    t.otherTag = c.otherTag;
    Record(t.OnTriggerEnterEvent, "enter");
    t.OnVolumeEnter(Visitor(c.tag));
    EXPECT_EQ(events.size(), c.match ? 1u : 0u) << c.otherTag << " / " << c.tag;
    events.clear();
  }
}

TEST_F(SceneFxTest, OnTriggerEnventMatchesEntriesAndPassesEveryLeave) {
  for (const TagCase& c : kTagCases) {
    OnTriggerEnvent& t = Volume<OnTriggerEnvent>("Trigger");
    t.otherTag = c.otherTag;
    Record(t.OnTriggerEnterEvent, "enter");
    Record(t.OnTriggerExitEvent, "exit");
    Collider& other = Visitor(c.tag);
    t.OnVolumeEnter(other);
    t.OnVolumeLeave(other);
    EXPECT_EQ(events, c.match ? (Strings{"enter", "exit"}) : (Strings{"exit"}))
        << c.otherTag << " / " << c.tag;
    // Read after the leave, so this also shows that leaving does not clear a match and that a
    // leave with another tag stores nothing.
    EXPECT_EQ(t.otherObj.get(), c.match ? &other.sceneObject() : nullptr);
    events.clear();
  }
}

TEST_F(SceneFxTest, OnTriggerEnventCollisionLogsOutsideThenInsideForItsTag) {
  OnTriggerEnvent& t = Volume<OnTriggerEnvent>("Wall");
  t.otherTag = "Crawler";
  Record(t.OnCollisionEnterEvent, "collision");
  Contact stranger;
  stranger.collider = &Visitor("Enemy");
  t.OnContact(stranger);
  // The outside line is logged for a contact of another tag as well; the tag guards the Inside
  // line, the event and otherObj.
  EXPECT_EQ(log.Texts(), (Strings{"outside Tag Trigger Enter"}));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(t.otherObj.get(), nullptr);

  log.Clear();
  // A crawler whose collider hangs under its rigid body: the collider's own tag counts.
  SceneObject& body = engine.CreateObject("CrawlerBody");
  // The parent has the rigid body but not the tag, so a component that took the tag or the object
  // from the body would fail the checks below.
  body.Add<RigidBody>();
  SceneObject& shell = engine.CreateObject("Shell", &body);
  shell.set_tag("Crawler");
  Contact crawler;
  crawler.collider = shell.Add<SphereCollider>();
  t.OnContact(crawler);
  EXPECT_EQ(log.Texts(), (Strings{"outside Tag Trigger Enter", "Inside Tag Trigger Enter"}));
  EXPECT_EQ(events, (Strings{"collision"}));
  EXPECT_EQ(t.otherObj.get(), &shell);
  for (const LogEntry& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Info);
}

TEST_F(SceneFxTest, SetOtherObjectWaitsForAMatchThenShowsOrHidesIt) {
  OnTriggerEnvent& t = Volume<OnTriggerEnvent>("Trigger");
  t.otherTag = "Player";
  t.SetOtherObject(false);  // nothing has matched: nothing happens
  Collider& player = Visitor("Player");
  t.OnVolumeEnter(player);
  t.SetOtherObject(false);
  EXPECT_FALSE(player.sceneObject().activeFlag());
  // otherObj keeps hold of the object while it is inactive, so the same operation can show it
  // again.
  t.SetOtherObject(true);
  EXPECT_TRUE(player.sceneObject().activeFlag());
  engine.Destroy(player.sceneObject());
  engine.Frame(kDt);
  t.SetOtherObject(true);  // gone: nothing happens
}

class CounterTest : public SceneFxTest {
 protected:
  CounterTest() {
    // The gates are members, built before this body runs. The 7 is therefore stored after they
    // were added, and the zero seen later must come from the first frame.
    prefs.SetInt(AnotherTriggerEvent::kCounterKey, 7);  // left over from an earlier run
    first.otherTag = second.otherTag = "Player";
    Record(first.OnTriggerEnterEvent, "first");
    Record(second.OnTriggerEnterEvent, "second");
  }
  int Stored() const { return prefs.GetInt(AnotherTriggerEvent::kCounterKey); }
  AnotherTriggerEvent& first = Volume<AnotherTriggerEvent>("Gate1");
  AnotherTriggerEvent& second = Volume<AnotherTriggerEvent>("Gate2");
};

TEST_F(CounterTest, TwoOneShotTriggersCountFromZeroIntoTheSharedKey) {
  engine.Frame(kDt);
  EXPECT_EQ(Stored(), 0) << "reset before the first frame";
  EXPECT_EQ(first.counter, 0);

  Collider& player = Visitor("Player");
  first.OnVolumeEnter(Visitor("Enemy"));  // another tag: nothing, and the volume stays armed
  EXPECT_TRUE(first.sceneObject().Find<BoxCollider>()->enabled());
  first.OnVolumeEnter(player);
  EXPECT_FALSE(first.sceneObject().Find<BoxCollider>()->enabled()) << "spent";
  EXPECT_EQ(first.otherObj.get(), &player.sceneObject());
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(first.counter, 1);

  // The gate's disabled collider is what marks it as spent. Calls made by hand still reach the
  // component, so it has to check that state itself.
  first.OnVolumeEnter(player);  // queued in the step that spent it: ignored
  EXPECT_EQ(Stored(), 1);

  second.OnVolumeEnter(player);
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(second.counter, 2);
  EXPECT_EQ(first.counter, 1) << "the first keeps the count it last read";
  EXPECT_EQ(events, (Strings{"first", "second"}));
}

TEST_F(CounterTest, TheEventRunsBeforeTheCountAndAReArmedVolumeCountsAgain) {
  engine.Frame(kDt);
  // Listeners run in the order they were added, so "first" is recorded before this one, which
  // still reads 0: the count is stored only after the event.
  first.OnTriggerEnterEvent.AddListener([this] { events.push_back(std::to_string(Stored())); });
  first.OnVolumeEnter(Visitor("Player"));
  EXPECT_EQ(events, (Strings{"first", "0"}));
  first.sceneObject().Find<BoxCollider>()->set_enabled(true);  // other wiring re-arms it
  first.OnVolumeEnter(Visitor("Player"));
  // Enabling the collider was enough to arm the gate again, and the second entry took the stored 1
  // to 2.
  EXPECT_EQ(first.counter, 2);
}

TEST_F(SceneFxTest, CounterAtTheTopOfTheRangeStaysThere) {
  AnotherTriggerEvent& gate = Volume<AnotherTriggerEvent>("Gate");
  gate.otherTag = "Player";
  engine.Frame(kDt);
  // Stored after the frame, because the first frame resets the key. Adding 1 to this value would
  // overflow a signed 32-bit integer, which is undefined in C++, so the gate has to stop at the
  // maximum.
  prefs.SetInt(AnotherTriggerEvent::kCounterKey, std::numeric_limits<int32_t>::max());
  gate.OnVolumeEnter(Visitor("Player"));
  EXPECT_EQ(gate.counter, std::numeric_limits<int32_t>::max());
}

struct DestroyCase {
  const char* name;
  const char* tag;
  int listed;
  bool selfDestroy;
  bool listed_gone;
  bool self_gone;
};

TEST_F(SceneFxTest, DestroyOnTriggerEnterCases) {
  const DestroyCase cases[] = {
      {"player, two listed, self", "Player", 2, true, true, true},
      {"player, empty list, self", "Player", 0, true, true, true},
      {"player, two listed, self kept", "Player", 2, false, true, false},
      {"enemy: nothing", "Enemy", 2, true, false, false},
  };
  for (const DestroyCase& c : cases) {
    destroyOnTriggerEnter& d = Volume<destroyOnTriggerEnter>("Crumble");
    d.selfDestroy = c.selfDestroy;
    // A separate list of Refs, because the component may be destroyed with its object in the frame
    // below and its own list could then not be read.
    std::vector<Ref<SceneObject>> listed;
    for (int i = 0; i < c.listed; ++i) listed.push_back(&engine.CreateObject("Debris"));
    d.objectsToDelete = listed;
    d.objectsToDelete.push_back(nullptr);  // an empty slot is skipped
    const Ref<SceneObject> self(&d.sceneObject());
    d.OnVolumeEnter(Visitor(c.tag));
    engine.Frame(kDt);
    // With nothing listed this loop has no turns, so that row checks only the component's own
    // object.
    for (const Ref<SceneObject>& o : listed) EXPECT_EQ(!o, c.listed_gone) << c.name;
    EXPECT_EQ(!self, c.self_gone) << c.name;
  }
}

TEST_F(SceneFxTest, LevelCompleteGoesThroughTheGameManager) {
  TriggerEvent& t = Volume<TriggerEvent>("Exit");
  t.OnLevelComplete();
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "TriggerEvent: no GameManager in play, the level cannot complete"));

  GameManager& manager = *engine.CreateObject("GameManager").Add<GameManager>();
  // Instance is read after a frame has run. levelEnded is checked before the second call as well,
  // so the change to true can be put down to that call.
  engine.Frame(kDt);
  ASSERT_EQ(GameManager::Instance.get(), &manager);
  EXPECT_FALSE(manager.levelEnded());
  t.OnLevelComplete();
  EXPECT_TRUE(manager.levelEnded());
}

}  // namespace
}  // namespace hg::test
