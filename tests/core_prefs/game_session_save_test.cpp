// The game session tells the player when progress is not being saved: a notice over every
// scene with the store's reason, and a failing exit code for the headless run.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "app/headless/headless_runner.h"
#include "app/headless/input_script.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/ui/text.h"
#include "tests/core_prefs/test_support.h"

namespace hg {
namespace {

using test::ScratchDir;

class GameSessionSaveTest : public ::testing::Test {
 protected:
  GameSessionSaveTest() {
    options.mode = Options::Mode::Headless;
    options.content = HG_PREFS_FIXTURE_DIR;
    options.frames = 30;  // Room moves on to Hall after 0.1 s
    options.ads = AdsMode::Skip;
    options.prefs = dir.File("prefs.json");
  }

  // The notice's text as the player sees it, or "" when it is hidden or absent.
  static std::string ShownNotice(const Engine& engine) {
    const SceneObject* notice = FindObjectByPath(engine, GameSession::kSaveNoticeName);
    if (notice == nullptr || !notice->activeInTree()) return "";
    const SceneObject* label =
        FindObjectByPath(engine, std::string(GameSession::kSaveNoticeName) + "/Banner/Text");
    const Text* text = label == nullptr ? nullptr : label->Find<Text>();
    return text == nullptr ? "" : text->text;
  }

  ScratchDir dir;
  PrefsStore store;
  ScopedGlobalPrefs scoped{store};
  Options options;
};

TEST_F(GameSessionSaveTest, UnusableSaveIsShownOverEverySceneAndFailsTheRun) {
  std::filesystem::create_directory(options.prefs);  // the save file is a folder
  const std::string notice =
      "Progress is not being saved: save file " + options.prefs + " is a folder, not a file";
  LogCapture log;
  GameSession session(options);
  ASSERT_TRUE(session.Begin());
  EXPECT_EQ(session.saveNotice(), notice);
  EXPECT_EQ(ShownNotice(session.engine()), notice);
  for (int i = 0; i < 30; ++i) session.Frame(1 / 60.f);
  EXPECT_EQ(session.engine().activeSceneName(), "Hall");
  EXPECT_EQ(ShownNotice(session.engine()), notice) << "the notice survives the scene change";
  EXPECT_EQ(log.Count("save file " + options.prefs + " is a folder, not a file"), 1);
  EXPECT_FALSE(session.Close());
}

TEST_F(GameSessionSaveTest, HeadlessRunOnASaveHeldByAnotherGameExitsFailed) {
  PrefsStore other_game;
  ASSERT_TRUE(other_game.Open(options.prefs).ok());
  const LogCapture quiet;
  GameSession session(options);
  EXPECT_EQ(RunHeadless(session, options), kExitFailed);
  EXPECT_EQ(session.saveNotice(), "Progress is not being saved: save file " + options.prefs +
                                      " is in use by another process (pid " +
                                      std::to_string(::getpid()) + ")");
}

TEST_F(GameSessionSaveTest, WorkingSaveShowsNoNoticeAndExitsOk) {
  GameSession session(options);
  EXPECT_EQ(RunHeadless(session, options), kExitOk);
  EXPECT_EQ(session.saveNotice(), "");
}

TEST_F(GameSessionSaveTest, NoSaveFolderAtAllIsShownToo) {
  options.prefs.clear();
  const char* home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string saved_home = home != nullptr ? home : "";
  const std::string saved_data = data != nullptr ? data : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  {
    const LogCapture quiet;
    GameSession session(options);
    ASSERT_TRUE(session.Begin());
    EXPECT_EQ(ShownNotice(session.engine()),
              "Progress is not being saved: there is no save folder (HOME and XDG_DATA_HOME are "
              "unset)");
    EXPECT_TRUE(session.Close());  // nothing was asked of the disk, so nothing failed
  }
  if (home != nullptr) ::setenv("HOME", saved_home.c_str(), 1);
  if (data != nullptr) ::setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
}

// Fails every file operation of a save while `failing` is set.
class SwitchableFileOps : public FileOps {
 public:
  bool failing = false;
  int Open(const char* path, int flags, mode_t mode) override {
    if (!failing) return FileOps::Open(path, flags, mode);
    errno = ENOSPC;
    return -1;
  }
};

TEST_F(GameSessionSaveTest, FailedWriteShowsTheNoticeUntilASaveLands) {
  SwitchableFileOps ops;
  store.SetFileOpsForTesting(&ops);
  GameSession session(options);
  ASSERT_TRUE(session.Begin());
  EXPECT_EQ(ShownNotice(session.engine()), "");
  ops.failing = true;
  store.SetInt("Gold", 5);
  {
    const LogCapture quiet;
    for (int i = 0; i < 90; ++i) session.Frame(1 / 60.f);  // the write is due after 1 s
  }
  const std::string shown = ShownNotice(session.engine());
  EXPECT_EQ(
      shown.rfind("Progress is not being saved: could not save prefs file " + options.prefs + ": ",
                  0),
      0u)
      << shown;
  ops.failing = false;
  for (int i = 0; i < 180; ++i) session.Frame(1 / 60.f);  // the retry waits twice as long
  EXPECT_EQ(ShownNotice(session.engine()), "");
  EXPECT_EQ(session.saveNotice(), "");
  EXPECT_TRUE(session.Close());
  store.SetFileOpsForTesting(nullptr);
}

}  // namespace
}  // namespace hg
