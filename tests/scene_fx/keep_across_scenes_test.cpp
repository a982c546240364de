// DoNotDestroyOnLoad through real scene loads: the fixture scene is entered twice.

#include <memory>

#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "scene_fx/do_not_destroy_on_load.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

class KeepAcrossScenesTest : public SceneFxTest {
 protected:
  // Opening the library may record faults, but a constructor cannot use a fatal assertion, so the
  // test checks the list before it loads anything.
  KeepAcrossScenesTest() {
    library = ContentLibrary::Open(HG_SCENE_FX_FIXTURE, faults);
    SceneService::Of(engine).set_content(library.get());
  }
  // The library goes before the engine (the base's members outlive these).
  ~KeepAcrossScenesTest() override { SceneService::Of(engine).set_content(nullptr); }

  // Counts by name because a lookup that returns one object cannot reveal a duplicate. Empty slots
  // in the object list are skipped.
  int Count(const char* name) const {
    int n = 0;
    for (const SceneObject* o : engine.objects()) n += o != nullptr && o->name() == name;
    return n;
  }

  std::vector<ContentFault> faults;
  std::unique_ptr<ContentLibrary> library;
};

TEST_F(KeepAcrossScenesTest, EnteringTheSceneAgainKeepsTheFirstKeeperOnly) {
  ASSERT_TRUE(faults.empty());
  ASSERT_TRUE(SceneService::Of(engine).LoadNow("FxKeep", &faults));
  engine.Frame(kDt);
  const Ref<DoNotDestroyOnLoad> first = DoNotDestroyOnLoad::instance;
  ASSERT_TRUE(first);
  // This reference follows the first load's room and tests false once that object is destroyed. A
  // fresh lookup after the second load would find the new room instead and prove nothing about the
  // old one.
  const Ref<SceneObject> room(engine.Find("Room"));

  ASSERT_TRUE(SceneService::Of(engine).LoadNow("FxKeep", &faults));
  engine.Frame(kDt);
  // The second copy must not take over the shared instance before it goes.
  EXPECT_EQ(DoNotDestroyOnLoad::instance, first);
  EXPECT_EQ(Count("Keeper"), 1) << "the second copy removed itself";
  EXPECT_EQ(Count("Badge"), 1) << "with its children";
  EXPECT_FALSE(room) << "the rest of the old scene went";
  EXPECT_EQ(Count("Room"), 1);
  EXPECT_EQ(&first->sceneObject(), engine.Find("Keeper"));
  EXPECT_TRUE(first->sceneObject().survivesSceneChange());
}

}  // namespace
}  // namespace hg::test
