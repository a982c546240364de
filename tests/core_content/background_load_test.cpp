#include <gtest/gtest.h>

#include "core/content/scene_manager.h"
#include "tests/core_content/content_fixture.h"

namespace hg::test {
namespace {

// Game-side loader: starts a held background load, and allows it in the frame given.
class Loader : public GameComponent {
 public:
  std::shared_ptr<AsyncOperation> op;
  int64_t allow_at = 0;
  std::vector<float> progress;
  void Update() override {
    if (op == nullptr) {
      op = SceneManager::LoadSceneAsync("Next");
      op->allowSceneActivation = false;
      return;
    }
    progress.push_back(op->progress());
    if (engine().time().frameCount == allow_at) op->allowSceneActivation = true;
  }
};

class AsyncLoadTest : public ContentTest {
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

TEST_F(AsyncLoadTest, ProgressHoldsAtNinetyUntilAllowedThenReplacesInTheFrameAfter) {
  Loader* loader = engine.Find("H")->AddComponent<Loader>();
  loader->allow_at = 8;
  Frames(7);  // frame 1 starts the load (Start runs first, so Update begins at frame 1)
  const std::shared_ptr<AsyncOperation> op = loader->op;
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(loader->progress, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  Frames(1);  // frame 8: allowed during Update
  EXPECT_EQ(engine.activeSceneName(), "Here");
  EXPECT_FALSE(op->isDone());
  Frames(1);  // frame 9 replaces the scene at its end
  EXPECT_EQ(engine.activeSceneName(), "Next");
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(engine.Find("H"), nullptr);
  EXPECT_NE(engine.Find("N"), nullptr);
}

TEST_F(AsyncLoadTest, AllowedFromTheStartItReplacesRightAfterReachingNinety) {
  const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(1);
  Frames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(engine.activeSceneName(), "Here");
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.activeSceneName(), "Next");
}

TEST_F(AsyncLoadTest, FaultySceneIsDoneAsFailedAndTheCurrentSceneStays) {
  LogCapture log;
  const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Broken");
  Frames(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(engine.activeSceneName(), "Here");
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "scenes/Broken.json: /objects/0/bad: unknown key 'bad' of an object"));
}

TEST_F(AsyncLoadTest, ADirectLoadSupersedesAPendingBackgroundLoad) {
  const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  Frames(2);
  SceneManager::LoadScene("Here");
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  Frames(5);
  EXPECT_EQ(engine.activeSceneName(), "Here");
}

}  // namespace
}  // namespace hg::test
