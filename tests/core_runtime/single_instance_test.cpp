/*
 * Checks ClaimInstance and ReleaseInstance, which keep one instance of a component class in a
 * static Ref. Manager claims the slot in OnCreate and releases it in OnDestroyed, so creating
 * objects and running frames drives the whole path. The slot and the rule are static and outlive
 * each engine, so each test sets its rule first and the fixture clears the slot afterwards.
 */
#include "core/scene/single_instance.h"

#include <gtest/gtest.h>

#include "core/scene/engine.h"

namespace hg::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

/// A class-wide instance under the rule chosen per test; the newest-wins form destroys the
/// older one, the first-wins form removes itself, as the game's managers do.
class Manager : public GameComponent {
 public:
  static inline Ref<Manager> Instance;
  static inline InstanceRule rule = InstanceRule::NewestWins;
  bool claimed = false;

  void OnCreate() override {
    Manager* older = nullptr;
    claimed = ClaimInstance(Instance, *this, rule, &older);
    // Only the component is destroyed; its object stays and can still be found by name.
    if (older != nullptr) engine().Destroy(*older);
    if (!claimed) engine().Destroy(*this);
  }
  // Also runs for a displaced or refused manager, when the slot belongs to another, so the release
  // must clear it only for its holder.
  void OnDestroyed() override { ReleaseInstance(Instance, *this); }
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  // Runs before the engine member is destroyed, so no reference is carried into the next test.
  void TearDown() override { Manager::Instance.reset(); }
  Manager* Make(const char* name) { return engine.CreateObject(name).Add<Manager>(); }
  Engine engine;
};

TEST_F(SingleInstanceTest, NewestWinsTakesTheSlotAndHandsBackTheOlderOne) {
  Manager::rule = InstanceRule::NewestWins;
  Manager* first = Make("first");
  EXPECT_EQ(Manager::Instance.get(), first);
  Manager* second = Make("second");
  EXPECT_TRUE(second->claimed);
  EXPECT_EQ(Manager::Instance.get(), second);
  engine.Frame(kDt);  // the older one's destruction takes effect and must not clear the slot
  EXPECT_EQ(Manager::Instance.get(), second);
  EXPECT_EQ(engine.Find("first")->Find<Manager>(), nullptr);
}

TEST_F(SingleInstanceTest, FirstWinsRefusesASecondWhileTheFirstLives) {
  Manager::rule = InstanceRule::FirstWins;
  Manager* first = Make("first");
  Manager* second = Make("second");
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(second->claimed);
  EXPECT_EQ(Manager::Instance.get(), first);
  engine.Frame(kDt);
  EXPECT_EQ(Manager::Instance.get(), first);
  engine.Destroy(*engine.Find("first"));
  engine.Frame(kDt);
  EXPECT_FALSE(Manager::Instance);
  EXPECT_TRUE(Make("third")->claimed);
}

TEST_F(SingleInstanceTest, AnInstanceOfAnUnloadedSceneOrOneBeingDestroyedReadsAbsent) {
  for (InstanceRule rule : {InstanceRule::NewestWins, InstanceRule::FirstWins}) {
    Manager::rule = rule;
    Make("level");
    // The slot must read empty straight after the unload, without a frame in between.
    engine.UnloadSceneObjects();
    EXPECT_FALSE(Manager::Instance);
    Manager* next = Make("next");
    EXPECT_TRUE(next->claimed);
    engine.Destroy(next->sceneObject());  // leaves at the end of the frame
    Manager* replacement = Make("replacement");
    EXPECT_TRUE(replacement->claimed) << "an object on its way out holds nothing";
    // The destroyed manager leaves now, and its release must not clear the replacement's claim.
    engine.Frame(kDt);
    EXPECT_EQ(Manager::Instance.get(), replacement);
    engine.UnloadSceneObjects();
  }
}

TEST_F(SingleInstanceTest, ReleaseLeavesAnotherHolderAlone) {
  Manager::rule = InstanceRule::NewestWins;
  Manager* first = Make("first");
  Manager* second = Make("second");
  // No frame has run, so the displaced manager still exists and can be passed in.
  ReleaseInstance(Manager::Instance, *first);
  EXPECT_EQ(Manager::Instance.get(), second);
  ReleaseInstance(Manager::Instance, *second);
  EXPECT_FALSE(Manager::Instance);
}

}  // namespace
}  // namespace hg::test
