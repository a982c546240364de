/*
 * Steps an engine frame by frame while a scene loads in the background, and checks when the load
 * reports progress, replaces the scene or fails. The SceneLoad handle carries both directions: the
 * game sets activationAllowed on it and reads progress, done and failed from it. A load that is
 * refused or superseded also ends as done, with failed set, so waiting on done() alone does not
 * tell success.
 */
#include <gtest/gtest.h>

#include "core/content/scenes.h"
#include "tests/core_content/content_fixture.h"

namespace hg::test {
namespace {

// Game-side loader: starts a held background load, and allows it in the frame given.
class Loader : public GameComponent {
 public:
  std::shared_ptr<SceneLoad> op;
  int64_t allow_at = 0;
  std::vector<float> progress;
  void OnFrame() override {
    if (op == nullptr) {
      // The handle is held back in the same call that creates it, before the load can reach the
      // point of replacing the scene. Returning here means the starting frame adds no progress
      // entry.
      op = Scenes::LoadInBackground("Next");
      op->activationAllowed = false;
      return;
    }
    progress.push_back(op->progress());
    if (engine().time().frameNumber == allow_at) op->activationAllowed = true;
  }
};

class BackgroundLoadTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    dir.Write("build.json", R"({"scenes": ["Here", "Next", "Broken"]})");
    dir.Write("scenes/Here.json", R"({"objects": [{"name": "H"}]})");
    dir.Write("scenes/Next.json",
              R"({"objects": [{"name": "N", "components": [{"kind": "Probe", "label": "n"}]}]})");
    dir.Write("scenes/Broken.json", R"({"objects": [{"name": "N", "bad": 1}]})");
    Open();
    ASSERT_TRUE(Load("Here"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1 / 60.f);
  }
};

TEST_F(BackgroundLoadTest, ProgressHoldsAtNinetyUntilAllowedThenReplacesInTheFrameAfter) {
  Loader* loader = engine.Find("H")->Add<Loader>();
  loader->allow_at = 8;
  Frames(7);  // frame 1 starts the load (OnFirstFrame runs first, so OnFrame begins at frame 1)
  // Copied out of the loader because replacing the scene destroys object H and its component with
  // it; the handle must still be readable afterwards.
  const std::shared_ptr<SceneLoad> op = loader->op;
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->done());
  // Frames 2 to 7 each add one entry: three steps of 0.3 reach 0.9, where the load waits.
  EXPECT_EQ(loader->progress, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  Frames(1);  // frame 8: allowed during OnFrame
  EXPECT_EQ(engine.activeSceneName(), "Here");
  EXPECT_FALSE(op->done());
  Frames(1);  // frame 9 replaces the scene at its end
  EXPECT_EQ(engine.activeSceneName(), "Next");
  EXPECT_TRUE(op->done());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(engine.Find("H"), nullptr);
  EXPECT_NE(engine.Find("N"), nullptr);
}

TEST_F(BackgroundLoadTest, AllowedFromTheStartItReplacesRightAfterReachingNinety) {
  // Index 1 of the build list is "Next".
  const std::shared_ptr<SceneLoad> op = Scenes::LoadInBackground(1);
  Frames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(engine.activeSceneName(), "Here");
  Frames(1);
  EXPECT_TRUE(op->done());
  EXPECT_EQ(engine.activeSceneName(), "Next");
}

TEST_F(BackgroundLoadTest, FaultySceneIsDoneAsFailedAndTheCurrentSceneStays) {
  LogCapture log;
  // "Broken" is in the build list, so the request itself is accepted; the unknown key makes the
  // load fail later.
  const std::shared_ptr<SceneLoad> op = Scenes::LoadInBackground("Broken");
  Frames(5);
  EXPECT_TRUE(op->done());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(engine.activeSceneName(), "Here");
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "scenes/Broken.json: /objects/0/bad: unknown key 'bad' of an object"));
}

TEST_F(BackgroundLoadTest, ADirectLoadSupersedesAPendingBackgroundLoad) {
  const std::shared_ptr<SceneLoad> op = Scenes::LoadInBackground("Next");
  op->activationAllowed = false;
  Frames(2);
  // The direct load takes the place of the held one, whose handle must then finish as failed
  // instead of staying pending.
  Scenes::LoadScene("Here");
  Frames(1);
  EXPECT_TRUE(op->done());
  EXPECT_TRUE(op->failed());
  Frames(5);
  EXPECT_EQ(engine.activeSceneName(), "Here");
}

}  // namespace
}  // namespace hg::test
