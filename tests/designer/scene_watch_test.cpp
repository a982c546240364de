// The watch on a temporary copy of the fixture folder, driven frame by frame with a stand-in
// clock: edits to the scene, its template and its asset reload it in place; faulty edits leave
// the running scene alone and say why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/designer/scene_sources.h"
#include "app/designer/scene_watch.h"
#include "app/game_session.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/scene_object.h"

namespace hg {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rewrites `file` with `from` replaced by `to`, and moves its time stamp on so the change is
// seen even on a file system with coarse times.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  const auto before = fs::last_write_time(file);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  fs::last_write_time(file, before + std::chrono::seconds(2));
}

class SceneWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("designer_watch_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(HG_FIXTURE_DIR, dir_ / "content", fs::copy_options::recursive);
    options_.mode = Options::Mode::Headless;
    options_.content = (dir_ / "content").string();
    options_.scene = "Watched";
    options_.prefs = (dir_ / "save" / "prefs.json").string();
    options_.watch = true;
    session_ = std::make_unique<GameSession>(options_);
    ASSERT_TRUE(session_->Begin());
    watch_ = std::make_unique<SceneWatch>(*session_, 0, [this] { return now_; });
    Frame();
  }
  void TearDown() override {
    session_->Close();
    watch_.reset();
    session_.reset();
    fs::remove_all(dir_);
  }
  // One frame, then a second of the stand-in clock: every frame polls.
  void Frame() {
    session_->Frame(1.0f / 60);
    watch_->AfterFrame();
    now_ += std::chrono::seconds(1);
  }
  fs::path Content(const std::string& relative) const { return dir_ / "content" / relative; }
  SceneObject* Find(const std::string& name) {
    for (Transform* root : session_->engine().RootTransforms()) {
      if (root->sceneObject().name() == name) return &root->sceneObject();
    }
    return nullptr;
  }

  fs::path dir_;
  Options options_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<SceneWatch> watch_;
  Clock::time_point now_{};
  LogCapture log_;
};

TEST_F(SceneWatchTest, WatchesTheSceneItsTemplateAndAssetOnly) {
  EXPECT_EQ(watch_->files(),
            (std::vector<std::string>{"assets/watch_materials.json", "build.json",
                                      "scenes/Watched.json", "templates/watch_lamp.json"}));
  EXPECT_TRUE(log_.Has("Watching 4 files of scene 'Watched' for changes"));
  // Untouched files cost a poll each second and nothing more.
  Frame();
  Frame();
  EXPECT_EQ(watch_->reloads(), 0);
  EXPECT_EQ(log_.Count("watched: version 1"), 1);
}

TEST_F(SceneWatchTest, AnEditTakesEffectAndThePlayerAndTheSaveStay) {
  SceneObject* player = Find("Player");
  ASSERT_NE(player, nullptr);
  player->transform().set_position({3, 1, 5});
  player->transform().set_rotation(Quat::Euler({0, 90, 0}));
  PrefsStore::Global().SetInt("WatchKept", 7);

  Edit(Content("scenes/Watched.json"), "version 1", "version 2");
  Frame();
  EXPECT_EQ(watch_->reloads(), 1);
  EXPECT_TRUE(log_.Has("Reloaded scene 'Watched'"));
  Frame();  // the new scene's first frame logs its start message
  EXPECT_TRUE(log_.Has("watched: version 2"));

  SceneObject* again = Find("Player");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, player) << "the scene was rebuilt";
  const Vec3 p = again->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-3);
  EXPECT_NEAR(p.z, 5, 1e-3);
  EXPECT_NEAR(again->transform().euler().y, 90, 0.1);
  EXPECT_EQ(PrefsStore::Global().GetInt("WatchKept"), 7);
  EXPECT_EQ(session_->engine().activeSceneName(), "Watched");
}

TEST_F(SceneWatchTest, TemplateAndAssetEditsReloadToo) {
  Edit(Content("templates/watch_lamp.json"), "\"range\": 6", "\"range\": 8");
  Frame();
  EXPECT_EQ(watch_->reloads(), 1);
  Edit(Content("assets/watch_materials.json"), "0.4, 0.4, 0.4", "0.5, 0.4, 0.4");
  Frame();
  EXPECT_EQ(watch_->reloads(), 2);
  // An asset file the scene does not use is not watched.
  Edit(Content("assets/unused.json"), "0.9", "0.8");
  Frame();
  EXPECT_EQ(watch_->reloads(), 2);
}

TEST_F(SceneWatchTest, AFaultyEditLeavesTheRunningSceneAndShowsTheFaults) {
  SceneObject* console = Find("Console");
  ASSERT_NE(console, nullptr);
  Edit(Content("scenes/Watched.json"), "\"startMessage\"", "\"startMesage\"");
  Frame();
  EXPECT_EQ(watch_->reloads(), 0);
  EXPECT_EQ(watch_->refusals(), 1);
  EXPECT_EQ(Find("Console"), console) << "the running scene was replaced";
  const std::string fault =
      "scenes/Watched.json: /objects/2/components/0/startMesage: unknown field 'startMesage' of "
      "DebugLog (did you mean 'startMessage'?)";
  EXPECT_TRUE(log_.Has(LogLevel::Error, fault));
  EXPECT_TRUE(log_.Has(LogLevel::Error,
                       "Scene 'Watched' was not reloaded: 1 fault; the running scene stays"));
  EXPECT_NE(watch_->faultText().find(fault), std::string::npos) << watch_->faultText();
  SceneObject* panel = Find(SceneWatch::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeFlag());

  // Nothing changed since: no second report.
  Frame();
  EXPECT_EQ(watch_->refusals(), 1);

  // A broken template the scene uses counts as the scene's fault; the mend reloads and clears.
  Edit(Content("scenes/Watched.json"), "\"startMesage\"", "\"startMessage\"");
  Edit(Content("templates/watch_lamp.json"), "\"Light\"", "\"Lihgt\"");
  Frame();
  EXPECT_EQ(watch_->refusals(), 2);
  EXPECT_EQ(Find("Console"), console);
  Edit(Content("templates/watch_lamp.json"), "\"Lihgt\"", "\"Light\"");
  Frame();
  EXPECT_EQ(watch_->reloads(), 1);
  EXPECT_EQ(watch_->faultText(), "");
  EXPECT_FALSE(panel->activeFlag());
}

TEST_F(SceneWatchTest, UnparsableAndMissingFilesAreFaults) {
  std::ofstream(Content("scenes/Watched.json"), std::ios::trunc) << "{\"name\": \"Watched\", ";
  Frame();
  EXPECT_EQ(watch_->refusals(), 1);
  fs::remove(Content("scenes/Watched.json"));
  Frame();
  EXPECT_EQ(watch_->refusals(), 2);
  EXPECT_EQ(session_->engine().activeSceneName(), "Watched");
  EXPECT_NE(Find("Console"), nullptr);
}

TEST_F(SceneWatchTest, FollowsTheGameToAnotherScene) {
  Edit(Content("scenes/Watched.json"), "\"startMessage\"", "\"startMesage\"");
  Frame();
  ASSERT_NE(watch_->faultText(), "");
  Scenes::LoadScene("Other");
  Frame();
  EXPECT_EQ(watch_->faultText(), "") << "the faults of the scene left behind stay on screen";
  EXPECT_TRUE(log_.Has("Watching 2 files of scene 'Other' for changes"));
  // The scene left behind is no longer watched.
  Edit(Content("scenes/Watched.json"), "\"startMesage\"", "\"startMessage\"");
  Frame();
  EXPECT_EQ(watch_->reloads(), 0);
  Edit(Content("scenes/Other.json"), "other: loaded", "other: edited");
  Frame();
  Frame();
  EXPECT_EQ(watch_->reloads(), 1);
  EXPECT_TRUE(log_.Has("other: edited"));
}

TEST(SceneSources, NamesInsideTheFolderOnly) {
  const fs::path dir = fs::path(::testing::TempDir()) / "designer_sources";
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "assets" / "textures");
  std::ofstream(dir / "build.json") << R"({"scenes": ["S"]})";
  std::ofstream(dir / "scenes" / "S.json")
      << R"({"name": "S", "objects": [{"id": 1, "name": "A", "components": [
           {"kind": "MeshView", "material": "brick"}]}]})";
  std::ofstream(dir / "assets" / "mats.json") << R"({"assets": [
      {"name": "brick", "kind": "Material", "texture": "textures/brick.png",
       "normalMap": "../../outside.png"}]})";
  std::ofstream(dir / "assets" / "textures" / "brick.png") << "png";
  std::ofstream(dir / "outside.png") << "png";
  EXPECT_EQ(SceneSourceFiles(dir.string(), "S"),
            (std::vector<std::string>{"assets/mats.json", "assets/textures/brick.png", "build.json",
                                      "scenes/S.json"}));
  // A scene name that is not a plain name is never turned into a path.
  EXPECT_EQ(SceneSourceFiles(dir.string(), "../S"), (std::vector<std::string>{"build.json"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hg
