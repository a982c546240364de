// A save that cannot be opened is never reported as success: the message names the real cause,
// Save and Close return false, and the reason stays readable for the player. A second game on
// one save is told which process holds it.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "tests/core_prefs/test_support.h"

namespace hg {
namespace {

using test::RunInChild;
using test::ScratchDir;

// A case holds two functions, not fixed strings, because the scratch folder's name is new on each
// run. The path that setup returns is handed on to message, so the expected text can quote the
// real path.
struct FailureCase {
  std::string label;
  /// Prepares the folder; runs after root is dropped. Returns the save file's path.
  std::function<std::string(const ScratchDir&)> setup;
  /// The expected message for that path.
  std::function<std::string(const ScratchDir&, const std::string&)> message;
};

// The table is built on the first call, so it exists when the suite below asks for it, whatever
// the order of static initialisation.
const std::vector<FailureCase>& Cases() {
  static const std::vector<FailureCase> cases = {
      {"ReadOnlyFolderWithoutLockFile",
       [](const ScratchDir& d) {
         ::chmod(d.path().c_str(), 0555);
         // Mode 0555 still lets the folder be listed and entered, but no new file can be made in
         // it. The save file does not exist yet, so the lock is the first thing that fails.
         return d.File("prefs.json");
       },
       [](const ScratchDir& d, const std::string& p) {
         return "cannot lock save file " + p + ": the save folder " + d.path() +
                " cannot be written (Permission denied)";
       }},
      {"FolderThatCannotBeMade",
       [](const ScratchDir& d) {
         ::chmod(d.path().c_str(), 0555);
         // The parent is read-only, so the missing subfolder cannot be created. The expected
         // message therefore names that folder and not the save file.
         return d.File("hollowgate/prefs.json");
       },
       [](const ScratchDir& d, const std::string&) {
         return "cannot make the save folder " + d.File("hollowgate") + ": Permission denied";
       }},
      {"SaveFileWithoutReadPermission",
       [](const ScratchDir& d) {
         // The text has to be written before the mode changes. Mode 0200 leaves the owner only
         // write permission, while the folder stays writable, so locking works and reading is the
         // step that fails.
         test::WriteText(d.File("prefs.json"), "{}");
         ::chmod(d.File("prefs.json").c_str(), 0200);
         return d.File("prefs.json");
       },
       [](const ScratchDir&, const std::string& p) {
         return "cannot read save file " + p + ": Permission denied";
       }},
      {"LockFileOfAnotherUser",
       [](const ScratchDir& d) {
         // A test without root cannot create a file owned by someone else. Mode 0 gives the same
         // result, because it denies access to the owner as well.
         test::WriteText(d.File("prefs.json.lock"), "");
         ::chmod(d.File("prefs.json.lock").c_str(), 0);
         return d.File("prefs.json");
       },
       [](const ScratchDir&, const std::string& p) {
         return "cannot lock save file " + p + ": its lock " + p +
                ".lock cannot be opened (Permission denied)";
       }},
      {"SaveFileIsAFolder",
       [](const ScratchDir& d) {
         // A folder with the save's own name can be listed and entered, so the message has to name
         // the kind of entry and not a permission.
         std::filesystem::create_directory(d.File("prefs.json"));
         return d.File("prefs.json");
       },
       [](const ScratchDir&, const std::string& p) {
         return "save file " + p + " is a folder, not a file";
       }},
      {"LockIsAFolder",
       [](const ScratchDir& d) {
         std::filesystem::create_directory(d.File("prefs.json.lock"));
         return d.File("prefs.json");
       },
       [](const ScratchDir&, const std::string& p) {
         return "cannot lock save file " + p + ": its lock " + p + ".lock is a folder";
       }},
  };
  return cases;
}

// The table's tests run under the prefix Table/, so the plain TESTs below that use the same name
// form a suite of their own and take no parameter.
class PrefsOpenFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Each check returns its own code, so a failure says which one.
TEST_P(PrefsOpenFailureTest, IsNamedAndNothingClaimsToBeSaved) {
  const FailureCase& c = GetParam();
  // Dropping root cannot be undone, so the checks run in a child. A gtest expectation failing
  // there would be lost with the child's memory, and only the exit code reaches the parent. Code
  // 10 means root could not be dropped.
  const int code = RunInChild([&c] {
    if (!test::DropRoot()) return 10;
    // Made after root is dropped, so that the unprivileged user owns the folder and may change its
    // mode and remove it. The destructor also runs on the early returns, since the child calls
    // _exit only after this function has returned.
    ScratchDir dir;
    const std::string path = c.setup(dir);
    const std::string message = c.message(dir, path);
    LogCapture log;
    PrefsStore store;
    const OpenResult opened = store.Open(path);
    if (opened.status != OpenStatus::Failed) return 1;
    if (opened.message != message) {
      std::fprintf(stderr, "message: %s\nwanted:  %s\n", opened.message.c_str(), message.c_str());
      return 2;
    }
    // The same text must appear in the result, in the log and in notSavingReason, and the log must
    // hold nothing else.
    if (log.Texts() != std::vector<std::string>{message}) return 3;
    if (store.notSavingReason() != message || store.is_open()) return 4;
    if (store.Save()) return 5;  // also before any change: nothing of this run is kept
    store.SetInt("a", 1);
    if (store.Save() || store.Close()) return 6;
    if (store.GetInt("a") != 1) return 7;     // play goes on from memory
    if (log.entries().size() != 1) return 8;  // said once, at the start
    ::chmod(dir.path().c_str(), 0755);
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// The label becomes the last part of the test's name, so each must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PrefsOpenFailureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

TEST(PrefsOpenFailureTest, SecondGameIsToldWhichProcessHoldsTheSave) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  // The child reports on ready and waits on done. Index 0 is the end to read and index 1 the end
  // to write. Both pipes must exist before the fork so that the two processes share them.
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = test::ForkProcess();
  // The child leaves through _exit on each path, so it never runs the rest of this test or the
  // gtest runner.
  if (holder == 0) {
    PrefsStore store;
    const bool opened = store.Open(path).ok();
    store.SetInt("held", 1);
    // Saved before the parent is told to go on, so the file already holds 1 when the second store
    // is refused.
    store.Save();
    const char byte = opened ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    char wait = 0;
    if (::read(done[0], &wait, 1) < 0) ::_exit(1);
    ::_exit(store.Close() ? 0 : 1);
  }
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 1);

  const std::string message =
      "save file " + path + " is in use by another process (pid " + std::to_string(holder) + ")";
  {
    LogCapture log;
    PrefsStore second;
    const OpenResult result = second.Open(path);
    EXPECT_EQ(result.status, OpenStatus::InUse);
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(second.notSavingReason(), message);
    EXPECT_EQ(second.GetInt("held"), 0);  // nothing of the other game's save is read
    // This 2 must stay in memory. The later check that the file still holds 1 would fail if it had
    // been written.
    second.SetInt("held", 2);
    EXPECT_FALSE(second.Save());
    EXPECT_FALSE(second.Close());
  }
  // The byte ends the holder's wait. Waiting for its exit then makes sure that the lock is free
  // before the next open, and exit code 0 shows that its Close succeeded.
  ASSERT_EQ(::write(done[1], "x", 1), 1);
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Released: the next game opens it, sees the holder's value, and is named the holder.
  PrefsStore next;
  ASSERT_EQ(next.Open(path).status, OpenStatus::Loaded);
  EXPECT_EQ(next.GetInt("held"), 1);
  // The lock file holds the current holder's pid in decimal and a newline, with nothing left of
  // the earlier holder's.
  EXPECT_EQ(test::ReadText(path + ".lock"), std::to_string(::getpid()) + "\n");
  EXPECT_TRUE(next.notSavingReason().empty());
  const LogCapture quiet;
  // A second store in the same process is refused too, so the lock belongs to one open store and
  // not to the process. The pid in the message is then the caller's own.
  PrefsStore same_process;
  EXPECT_EQ(same_process.Open(path).message, "save file " + path +
                                                 " is in use by another process (pid " +
                                                 std::to_string(::getpid()) + ")");
  EXPECT_TRUE(next.Close());
  EXPECT_EQ(test::ReadText(path + ".lock"), "") << "a released lock names no holder";
}

TEST(PrefsOpenFailureTest, HolderKilledMidGameReleasesTheSave) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = test::ForkProcess();
  if (holder == 0) {
    PrefsStore store;
    store.Open(path);
    store.SetInt("a", 7);
    store.Save();
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    // The holder never reaches Close, so only the value it saved explicitly can survive. The loop
    // is needed because pause returns after a handled signal.
    for (;;) ::pause();
  }
  char byte = 0;
  // Waiting for the byte puts the kill after the save. Without it the signal could arrive before 7
  // is on disk.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The dead holder's pid is still in the file, but the lock died with it.
  PrefsStore next;
  EXPECT_EQ(next.Open(path).status, OpenStatus::Loaded);
  EXPECT_EQ(next.GetInt("a"), 7);
  EXPECT_TRUE(next.Close());
}

// Without any Open there is no file to miss, so Save and Close succeed. After a failed Open the
// same calls return false.
TEST(PrefsOpenFailureTest, NeverOpenedStoreStaysMemoryOnlyAndSucceeds) {
  PrefsStore store;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Close());
  EXPECT_TRUE(store.notSavingReason().empty());
}

TEST(PrefsOpenFailureTest, AGoodOpenAfterAFailedOneSavesAgain) {
  ScratchDir dir;
  // A folder in place of the save makes Open fail even for root, so this test needs no child
  // process.
  std::filesystem::create_directory(dir.File("bad.json"));
  PrefsStore store;
  {
    const LogCapture quiet;
    EXPECT_FALSE(store.Open(dir.File("bad.json")).ok());
  }
  EXPECT_FALSE(store.Save());
  // A successful Open on the same store clears the reason kept from the failed one, and saving
  // works again.
  ASSERT_TRUE(store.Open(dir.File("good.json")).ok());
  EXPECT_TRUE(store.notSavingReason().empty());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Close());
}

}  // namespace
}  // namespace hg
