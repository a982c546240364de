// Saves that survive crashes, failing disks, damaged files and a second owner.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/prefs/atomic_file.h"
#include "core/prefs/prefs_format.h"
#include "core/prefs/prefs_store.h"
#include "tests/core_prefs/test_support.h"

namespace hg {
namespace {

using test::ReadText;
using test::RunInChild;
using test::ScratchDir;
using test::WriteText;

// Fails one chosen call (counting every operation), or every call, and cuts writes short.
class FaultyFileOps : public FileOps {
 public:
  int fail_at = 0;  // 1-based call number; 0 = none
  bool fail_always = false;
  // The default leaves writes whole. A smaller value makes Write return a short count, so the
  // caller has to loop to get all its data out.
  size_t max_write = SIZE_MAX;
  int calls = 0;
  // Stays true once a fault has been injected, which tells a test whether fail_at was reached at
  // all.
  bool failed = false;

  int Open(const char* path, int flags, mode_t mode) override {
    return Fault(EIO) ? -1 : FileOps::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    return Fault(ENOSPC) ? -1 : FileOps::Write(fd, data, std::min(size, max_write));
  }
  int Fsync(int fd) override { return Fault(EIO) ? -1 : FileOps::Fsync(fd); }
  int Close(int fd) override {
    const bool fault = Fault(EIO);
    FileOps::Close(fd);  // never leak the descriptor
    // Fault already set errno, but the real close in between may have changed it.
    if (fault) errno = EIO;
    return fault ? -1 : 0;
  }
  int Rename(const char* from, const char* to) override {
    return Fault(EIO) ? -1 : FileOps::Rename(from, to);
  }
  int Unlink(const char* path) override { return Fault(EIO) ? -1 : FileOps::Unlink(path); }

 private:
  // Counts the calls that pass as well as those that fail. With fail_at = 3, calls 1 and 2 go
  // through, call 3 fails and call 4 onwards works again, so the cleanup after a single failure
  // can still succeed. The count starts at 1, so fail_at = 0 matches no call.
  bool Fault(int error) {
    ++calls;
    if (!fail_always && calls != fail_at) return false;
    failed = true;
    errno = error;
    return true;
  }
};

// Reads the file without going through a store, so the tests see what is on disk and not what is
// in memory. Text that does not parse gives an empty optional, which equals neither the old nor
// the new values in a comparison.
std::optional<PrefsValues> FileContents(const std::string& path) {
  std::string error;
  return ParsePrefs(ReadText(path), &error);
}

// Makes the store hold exactly `values`. Without the DeleteAll, a key found only in the previous
// set, such as "extra key", would survive into the next one.
void Fill(PrefsStore& store, const PrefsValues& values) {
  store.DeleteAll();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
}

// One generation of a writer's contents: every value derives from `gen`, so a file mixing two
// generations is detected.
void WriteGeneration(PrefsStore& store, int32_t gen) {
  store.SetInt("gen", gen);
  // Slot numbers stay below 1000, so no two generations share a slot value: generation 3 puts 3005
  // in slot 5, and generation 4 puts 4005 there.
  for (int32_t i = 0; i < 40; ++i) store.SetInt("slot " + std::to_string(i), gen * 1000 + i);
  // The length changes along with the letter, so the file both grows and shrinks between saves:
  // generation 6 writes 3800 characters and generation 7 only 2000.
  store.SetString("blob", std::string(2000 + static_cast<size_t>(gen % 7) * 300,
                                      static_cast<char>('a' + gen % 26)));
  store.SetFloat("f", static_cast<float>(gen) * 0.5f);
}

// Recomputes what WriteGeneration stores, so the two must change together. Generation 0 stands for
// a store that was never written, and there the blob must be absent. Exact float comparison works
// because halving a small whole number loses nothing.
bool IsGeneration(const PrefsStore& store, int32_t gen) {
  if (gen == 0) return !store.HasKey("blob");
  for (int32_t i = 0; i < 40; ++i) {
    if (store.GetInt("slot " + std::to_string(i)) != gen * 1000 + i) return false;
  }
  return store.GetString("blob") == std::string(2000 + static_cast<size_t>(gen % 7) * 300,
                                                static_cast<char>('a' + gen % 26)) &&
         store.GetFloat("f") == static_cast<float>(gen) * 0.5f;
}

// Directory iteration has no fixed order, so the names are sorted to allow comparison with a
// literal list.
std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Microseconds one generation takes to save here, so that kills land inside saves on fast
// machines and under emulation alike. Only chooses kill points; nothing is timed for pass/fail.
int64_t MicrosPerSave(const std::string& path) {
  PrefsStore store;
  store.Open(path);
  const auto start = std::chrono::steady_clock::now();
  for (int32_t gen = 1; gen <= 5; ++gen) {
    WriteGeneration(store, gen);
    store.Save();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The average of the five saves, kept at 1 or more so that the delay range built from it is
  // never empty.
  return std::max<int64_t>(
      1, std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 5);
}

// The writer saves generations in a loop and reports each finished save through `report`.
[[noreturn]] void RunWriter(const std::string& path, int report) {
  PrefsStore store;
  // Leaves with _exit because this is a forked copy of the test process, whose exit handlers and
  // static destructors must not run a second time. A writer that exits by itself fails the
  // WIFSIGNALED check in the parent.
  if (!store.Open(path).ok()) ::_exit(2);
  // Continues from the generation on disk, so numbers keep rising across killed writers. A fresh
  // file has no "gen" and starts at 1.
  for (int32_t gen = store.GetInt("gen") + 1;; ++gen) {
    WriteGeneration(store, gen);
    if (!store.Save()) ::_exit(3);
    // Sent only after Save has returned, so each number in the pipe is a generation that must
    // survive the kill.
    if (::write(report, &gen, sizeof gen) != sizeof gen) ::_exit(4);
  }
}

// The newest generation the writer reported as saved; waits for at least one.
int32_t ReadReports(int fd, bool wait) {
  int32_t newest = 0;
  int32_t gen = 0;
  // This read blocks until the first report. The caller must have closed its own write end first,
  // or a writer that died early would leave it waiting instead of giving end of file. The reads
  // after it do not block and drain whatever else is queued.
  if (wait && ::read(fd, &gen, sizeof gen) == sizeof gen) newest = gen;
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  while (::read(fd, &gen, sizeof gen) == sizeof gen) newest = std::max(newest, gen);
  ::fcntl(fd, F_SETFL, 0);
  return newest;
}

TEST(PrefsDurabilityTest, WriterKilledAtRandomLeavesOldOrNewContents) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  // Calibrates on a separate file, so the file under test does not exist until the first writer
  // creates it.
  const int64_t save_us = MicrosPerSave(dir.File("calibration.json"));
  std::mt19937 rng(20240611u);
  // Spans about three saves: at 2000 microseconds per save the delay is anywhere from 0 to 6000,
  // which spreads the kills over different stages of a save.
  std::uniform_int_distribution<int64_t> delay_us(0, 3 * save_us);
  const LogCapture quiet;  // the stray temporary files of killed saves are reported
  int32_t last_gen = 0;
  int torn_rounds = 0;
  // HG_PREFS_KILL_ROUNDS runs a longer kill test (docs/reliability.md); 80 in the suite.
  const char* rounds_text = std::getenv("HG_PREFS_KILL_ROUNDS");
  // Text that is not a number, zero and negative counts all fall back to 80.
  const int rounds =
      rounds_text != nullptr && std::atoi(rounds_text) > 0 ? std::atoi(rounds_text) : 80;
  for (int round = 0; round < rounds; ++round) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t pid = test::ForkProcess();
    if (pid == 0) RunWriter(path, report[1]);
    ::close(report[1]);
    // Kill only after a save has finished, at a random point of the saves that follow.
    int32_t saved = ReadReports(report[0], /*wait=*/true);
    ::usleep(static_cast<useconds_t>(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself in round " << round;
    // Reports sent between the first read and the kill are still in the pipe, and they raise the
    // generation that the file must hold.
    saved = std::max(saved, ReadReports(report[0], /*wait=*/false));
    ::close(report[0]);
    // The writer started from last_gen + 1, so even its first report has to be higher.
    ASSERT_GT(saved, last_gen) << "round " << round;
    // Has to be looked at before the Open below, which removes a stray temporary file.
    torn_rounds += std::filesystem::exists(TempPathFor(path)) ? 1 : 0;

    PrefsStore store;
    const OpenResult opened = store.Open(path);
    ASSERT_EQ(opened.status, OpenStatus::Loaded) << opened.message;
    const int32_t gen = store.GetInt("gen");
    // The file may be newer than the last report, because the kill can land after a save finished
    // but before its number was sent.
    ASSERT_GE(gen, saved) << "a finished save was lost in round " << round;
    ASSERT_TRUE(IsGeneration(store, gen)) << "torn file in round " << round;
    last_gen = gen;
  }
  RecordProperty("rounds_killed_inside_a_save", torn_rounds);
  std::printf("%d kills, %d of them inside a save: every reload gave a whole generation\n", rounds,
              torn_rounds);
  // The lock files stay behind by design of this check, but no temporary or .corrupt- file may
  // remain after all the kills.
  EXPECT_EQ(FolderEntries(dir.path()),
            (std::vector<std::string>{"calibration.json", "calibration.json.lock", "prefs.json",
                                      "prefs.json.lock"}));
}

TEST(PrefsDurabilityTest, FailureAtEveryFileOperationLeavesOldOrNewContents) {
  const PrefsValues old_values = {{"gen", 1}, {"name", std::string("old")}, {"f", 1.5f}};
  // The name alone needs five writes at 64 bytes each. With the seven other operations listed at
  // the end, that makes at least 12, so the loop cannot stop before n = 13.
  const PrefsValues new_values = {
      {"gen", 2}, {"name", std::string(300, 'n')}, {"extra key", 3}, {"f", -2.25f}};
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  PrefsStore store;
  ASSERT_TRUE(store.Open(path).ok());
  // Each round puts the old contents back with working operations, then saves the new ones with
  // operation n failing. The loop ends when n is larger than the number of operations in a save,
  // so no operation count is hard-coded.
  int n = 1;
  for (;; ++n) {
    store.SetFileOpsForTesting(nullptr);
    Fill(store, old_values);
    ASSERT_TRUE(store.Save());

    FaultyFileOps faulty;
    faulty.fail_at = n;
    faulty.max_write = 64;  // many short writes, each a point of failure
    store.SetFileOpsForTesting(&faulty);
    Fill(store, new_values);
    LogCapture log;
    const bool saved = store.Save();
    // No fault was hit, so this save ran in full and every earlier operation has had its turn to
    // fail.
    if (!faulty.failed) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(FileContents(path), new_values);
      break;
    }
    EXPECT_FALSE(saved) << "failure at operation " << n << " reported as success";
    // The values must stay marked as unsaved, or the retry below would have nothing to write.
    EXPECT_TRUE(store.dirty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    const auto on_disk = FileContents(path);
    // Either content is right: a failure before the rename leaves the old file, while one in the
    // folder sync comes after the new file is in place. A half-written file would not parse and
    // would match neither.
    EXPECT_TRUE(on_disk == old_values || on_disk == new_values) << "operation " << n;
    EXPECT_FALSE(std::filesystem::exists(TempPathFor(path))) << "operation " << n;

    store.SetFileOpsForTesting(nullptr);
    EXPECT_TRUE(store.Save()) << "the retry after operation " << n;
    EXPECT_EQ(FileContents(path), new_values);
  }
  // open, the short writes, sync, close, rename, open folder, sync folder, close folder.
  EXPECT_GT(n, 12);
}

TEST(PrefsDurabilityTest, TickBacksOffAfterFailedSaves) {
  ScratchDir dir;
  PrefsStore store;
  store.Open(dir.File("prefs.json"));
  FaultyFileOps faulty;
  faulty.fail_always = true;
  store.SetFileOpsForTesting(&faulty);
  LogCapture log;
  store.Tick(0.0);
  store.SetInt("a", 1);
  // The change made at time 0 is due at 1.0. Each failure doubles the wait: 2 seconds to 3.0, then
  // 4 to 7.0, then 8 to 15.0. The ticks at 2.9 and 6.9 come just too early and must not try again.
  const double times[] = {1.0, 2.9, 3.0, 6.9, 7.0};
  // Running totals of logged errors, one per attempted save, so an unchanged number means that the
  // tick tried nothing.
  const size_t errors_after[] = {1, 1, 2, 2, 3};
  for (size_t i = 0; i < std::size(times); ++i) {
    store.Tick(times[i]);
    EXPECT_EQ(log.entries().size(), errors_after[i]) << "at " << times[i];
  }
  faulty.fail_always = false;
  store.Tick(15.0);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.GetInt("a"), 1);
}

struct CorruptCase {
  const char* name;
  // A C string, so a case cannot contain a zero byte: the text would end there.
  const char* text;
};

class PrefsCorruptFileTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefsCorruptFileTest, IsMovedAsideAndStoreStartsEmpty) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  const std::string text = GetParam().text;
  WriteText(path, text);
  LogCapture log;
  PrefsStore store;
  const OpenResult opened = store.Open(path);
  ASSERT_EQ(opened.status, OpenStatus::Recovered) << opened.message;
  EXPECT_TRUE(log.Has(LogLevel::Warning, opened.message));
  EXPECT_NE(opened.message.find(path + ".corrupt-1"), std::string::npos) << opened.message;
  EXPECT_EQ(ReadText(path + ".corrupt-1"), text);
  // Several cases hold a readable "a", and even that must not be salvaged from a rejected file.
  EXPECT_FALSE(store.HasKey("a"));
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(ReadText(path + ".corrupt-1"), text);  // the new save did not touch it
}

// The number cases sit just outside the limits: 2147483648 and -2147483649 are each one step
// beyond a 32-bit int, and 1e300 is too large for a float. An empty file counts as damaged, unlike
// a missing one. The garbage literal is split because the E after \x7f would otherwise be read as
// another hex digit. Byte 0xff never occurs in UTF-8.
const CorruptCase kCorruptCases[] = {
    {"empty", ""},
    {"garbage",
     "\x7f"
     "ELF\x01\x02 garbage"},
    {"not_an_object", "[1, 2]"},
    {"null", "null"},
    {"no_version", R"({"int": {"a": 1}})"},
    {"future_version", R"({"version": 2, "int": {"a": 1}})"},
    {"version_text", R"({"version": "1"})"},
    {"int_too_big", R"({"version": 1, "int": {"a": 2147483648}})"},
    {"int_too_small", R"({"version": 1, "int": {"a": -2147483649}})"},
    {"int_fraction", R"({"version": 1, "int": {"a": 1.5}})"},
    {"float_too_big", R"({"version": 1, "float": {"a": 1e300}})"},
    {"float_word", R"({"version": 1, "float": {"a": "nan"}})"},
    {"string_number", R"({"version": 1, "string": {"a": 5}})"},
    {"section_array", R"({"version": 1, "int": [1]})"},
    {"two_types", R"({"version": 1, "int": {"a": 1}, "string": {"a": "x"}})"},
    {"bad_utf8", "{\"version\": 1, \"string\": {\"a\": \"\xff\"}}"},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PrefsCorruptFileTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string SampleFileText(const std::string& path) {
  {
    // The inner scope matters: there is no explicit Save, so the values reach the file when the
    // store is destroyed, and only then can the text be read back.
    PrefsStore store;
    store.Open(path);
    store.SetInt("Currency", 1500);
    store.SetFloat("Volume", 0.75f);
    store.SetString("GamePlayScn_1_Easy lockstatus 3", "x");
  }
  return ReadText(path);
}

TEST(PrefsDurabilityTest, EveryTruncationIsRejected) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  const std::string full = SampleFileText(path);
  const LogCapture quiet;
  // Cutting only the final newline leaves a whole document.
  for (size_t length = 0; length + 1 < full.size(); ++length) {
    WriteText(path, full.substr(0, length));
    PrefsStore store;
    ASSERT_EQ(store.Open(path).status, OpenStatus::Recovered) << "length " << length;
    // Clears the way for the next length, so that each round again moves its file to number 1.
    std::filesystem::remove(path + ".corrupt-1");
  }
}

TEST(PrefsDurabilityTest, EveryBitFlipLoadsOrIsMovedAside) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  const std::string full = SampleFileText(path);
  const LogCapture quiet;
  for (size_t byte = 0; byte < full.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = full;
      // Some flips still give a valid file: '1' is 0x31, and flipping bit 1 makes it '3'. That is
      // why Loaded is accepted too, with no check of the values.
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      WriteText(path, flipped);
      PrefsStore store;
      const OpenStatus status = store.Open(path).status;
      ASSERT_TRUE(status == OpenStatus::Loaded || status == OpenStatus::Recovered)
          << "byte " << byte << " bit " << bit;
      if (status == OpenStatus::Recovered) {
        // The damaged bytes must be kept exactly as they were, not rewritten or cut.
        ASSERT_EQ(ReadText(path + ".corrupt-1"), flipped);
        std::filesystem::remove(path + ".corrupt-1");
      }
    }
  }
}

TEST(PrefsDurabilityTest, DamagedFilesAreNumberedAndNeverOverwritten) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  const LogCapture quiet;
  for (int i = 1; i <= 3; ++i) {
    WriteText(path, "damaged " + std::to_string(i));
    PrefsStore store;
    EXPECT_EQ(store.Open(path).status, OpenStatus::Recovered);
  }
  // Checked only after all three rounds, so that a later recovery overwriting an earlier copy
  // would show up.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ReadText(path + ".corrupt-" + std::to_string(i)), "damaged " + std::to_string(i));
  }
}

TEST(PrefsDurabilityTest, StrayTemporaryFileIsRemoved) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  SampleFileText(path);
  // The leftover is cut off in the middle of a key, as after a kill during a write. The complete
  // save next to it must win.
  WriteText(TempPathFor(path), "{\"version\": 1, \"int\": {\"Curr");
  LogCapture log;
  PrefsStore store;
  EXPECT_EQ(store.Open(path).status, OpenStatus::Loaded);
  EXPECT_FALSE(std::filesystem::exists(TempPathFor(path)));
  EXPECT_EQ(store.GetInt("Currency"), 1500);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
}

TEST(PrefsDurabilityTest, ReadOnlyFolderMakesSaveFailAndLog) {
  // Runs in a child process because giving up root would affect the tests that follow. The child
  // reports through its exit code, with a different number for each failing step.
  const int code = RunInChild([] {
    // Root ignores folder permissions, so the chmod calls would have no effect. This comes before
    // ScratchDir so that the folder belongs to the user who must write to it.
    if (!test::DropRoot()) return 10;
    ScratchDir dir;
    const std::string path = dir.File("prefs.json");
    PrefsStore store;
    if (!store.Open(path).ok()) return 1;
    store.SetInt("a", 1);
    if (!store.Save()) return 2;
    ::chmod(dir.path().c_str(), 0555);
    store.SetInt("a", 2);
    LogCapture log;
    // The existing file is still writable, but a save has to create its temporary file in the
    // folder, and that is refused.
    if (store.Save()) return 3;
    if (log.entries().size() != 1 || log.entries()[0].level != LogLevel::Error) return 4;
    if (store.GetInt("a") != 2 || !store.dirty()) return 5;
    // The player is told why, until a write lands again.
    if (store.notSavingReason() != log.entries()[0].text) return 11;
    ::chmod(dir.path().c_str(), 0755);
    // This save puts a = 2 on disk, which the reader below expects, and Close releases the file so
    // that a second store can open it.
    if (!store.Save() || !store.Close()) return 6;
    if (!store.notSavingReason().empty()) return 12;

    // Saves in a read-only folder still load, and say at once that nothing will be written.
    ::chmod(dir.path().c_str(), 0555);
    PrefsStore reader;
    if (reader.Open(path).status != OpenStatus::Loaded || reader.GetInt("a") != 2) return 7;
    if (reader.notSavingReason() != "the save folder of " + path + " cannot be written") return 13;
    reader.SetInt("a", 3);
    // The pending change to 3 cannot be written, so Close has to report failure; success here
    // would hide the lost value.
    if (reader.Close()) return 8;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace hg
