/*
 * Tests two kinds of event: SceneEvent, whose listeners are callables removed by id, and
 * ClassEvent, whose listeners are a component and a member function. The main concern is a
 * listener list that changes, or whose components die, around a Fire.
 */
#include <gtest/gtest.h>

#include "core/events/class_event.h"
#include "core/events/scene_event.h"
#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;

TEST(SceneEventTest, ListenersRunInOrderAndReentrantCallsSeeTheStateSoFar) {
  SceneEvent event;
  Strings seen;
  int depth = 0;
  event.AddListener([&] { seen.push_back("first@" + std::to_string(depth)); });
  event.AddListener([&] {
    seen.push_back("second@" + std::to_string(depth));
    // The post-increment limits the nesting to one extra Fire and raises depth first, so the inner
    // listeners both record 1.
    if (depth++ == 0) event.Fire();
  });
  event.Fire();
  EXPECT_EQ(seen, (Strings{"first@0", "second@0", "first@1", "second@1"}));
}

TEST(SceneEventTest, AddedDuringFireWaitsRemovedDuringFireIsSkipped) {
  SceneEvent event;
  Strings seen;
  // Declared ahead of the first listener, which captures it by reference; the id is filled in
  // before Fire reads it.
  int second = 0;
  event.AddListener([&] {
    seen.push_back("a");
    event.RemoveListener(second);
    event.AddListener([&] { seen.push_back("late"); });
  });
  second = event.AddListener([&] { seen.push_back("b"); });
  event.Fire();
  EXPECT_EQ(seen, (Strings{"a"}));
  seen.clear();
  // The second Fire removes an id that is already gone, which has no effect, and adds another
  // "late" that again has to wait. Only the one from the first Fire runs.
  event.Fire();
  EXPECT_EQ(seen, (Strings{"a", "late"}));
}

class Joiner : public GameComponent {
 public:
  int got = 0;
  void OnReward(int amount) { got += amount; }
  void OnOther(int amount) { got -= amount; }
};

TEST(ClassEventTest, LeaveRemovesOneMatchingJoinAndGoneListenersAreSkipped) {
  Engine engine;
  SceneObject& o = engine.CreateObject("O");
  Joiner* a = o.Add<Joiner>();
  Joiner* b = o.Add<Joiner>();
  ClassEvent<int> event;
  event.Join(a, &Joiner::OnReward);
  event.Join(a, &Joiner::OnReward);
  event.Join(a, &Joiner::OnOther);
  event.Join(b, &Joiner::OnReward);
  // Had Leave removed both joins, a would end at -10; had it removed none, at +10.
  event.Leave(a, &Joiner::OnReward);
  event.Fire(10);
  EXPECT_EQ(a->got, 0);  // one join left (+10) and OnOther (-10)
  EXPECT_EQ(b->got, 10);
  // Takes effect at once, with no frame needed. From here a and b dangle, so only the event itself
  // is checked.
  engine.DestroyNow(o);
  event.Fire(5);  // both components are gone: nothing runs, nothing crashes
  EXPECT_EQ(event.count(), 0u);
}

}  // namespace
}  // namespace hg::test
