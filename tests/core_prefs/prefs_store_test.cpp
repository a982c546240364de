/*
 * Checks the values, the file format and the write timing of the preferences store. Most tests set
 * typed values on a store, save or close it, then read them back through a second store on the
 * same path or compare the file's text. A path must be closed before another store opens it,
 * because an open store holds its lock. Timing tests pass their own clock values to Tick, so they
 * never wait. Stores that were never opened work from memory alone.
 */
#include "core/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "tests/core_prefs/test_support.h"

namespace hg {
namespace {

using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// Compares floats by their bits, because == calls -0.0f and 0.0f equal and says that NaN differs
// from itself. The copy through memcpy is the well-defined way to read a float's bits.
uint32_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST(PrefsStoreTest, AbsentAndWrongTypeReadTheDefault) {
  PrefsStore store;
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_FALSE(store.HasKey("missing"));

  store.SetFloat("k", 2.5f);
  // The key holds the float 2.5, and an int read does not convert it to 2 but returns the caller's
  // default. The stored value is left as it was, as the last check shows.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.GetFloat("k"), 2.5f);
}

// A key has one value of one type at a time. Each Set drops the former type, so a read of that
// type falls back to its default again.
TEST(PrefsStoreTest, SetOfAnotherTypeReplacesValueAndType) {
  PrefsStore store;
  store.SetInt("k", 5);
  store.SetString("k", "five");
  EXPECT_EQ(store.GetInt("k"), 0);
  EXPECT_EQ(store.GetString("k"), "five");
  store.SetFloat("k", 5.0f);
  EXPECT_EQ(store.GetString("k"), "");
  EXPECT_EQ(store.GetFloat("k"), 5.0f);
  store.SetInt("k", 6);
  EXPECT_EQ(store.GetFloat("k"), 0.0f);
  EXPECT_EQ(store.GetInt("k"), 6);
}

TEST(PrefsStoreTest, DeleteKeyAndDeleteAll) {
  PrefsStore store;
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteKey("a");
  // Deleting a key that is not there does nothing and leaves the other keys alone.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
}

TEST(PrefsStoreTest, InvalidUtf8IsRefusedWithAnError) {
  LogCapture log;
  PrefsStore store;
  // The byte 0xff occurs nowhere in valid UTF-8. Here the key is bad, and in the next call the
  // value is: 0xc0 0xaf is an overlong form of '/', which the standard forbids.
  store.SetInt("bad\xff", 1);
  store.SetString("key", "bad\xc0\xaf");
  EXPECT_FALSE(store.HasKey("bad\xff"));
  EXPECT_FALSE(store.HasKey("key"));
  // One entry for each refused Set. Asking HasKey for the invalid key adds none.
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
}

TEST(PrefsStoreTest, RoundTripKeepsKeysAndExactValues) {
  // The keys cover spaces at either end, the empty key, characters that JSON must escape, and
  // UTF-8 sequences of two, three and four bytes.
  const std::vector<std::string> keys = {"GamePlayScn_1_Easy lockstatus 3",
                                         " leading",
                                         "trailing ",
                                         "",
                                         "a/b~c \"q\" \\ \n\t\x01",
                                         "Sprache \xc3\xa4 \xe2\x82\xac \xf0\x9f\x94\x91"};
  // These are the values a text format loses most easily: fractions with no exact decimal form,
  // the sign of zero, the smallest and largest magnitudes, and infinities and NaN, for which JSON
  // has no number.
  const std::vector<float> floats = {0.1f,
                                     1.0f / 3.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     16777216.0f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  {
    PrefsStore store;
    ASSERT_EQ(store.Open(path).status, OpenStatus::Created);
    for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[i] + " value");
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    ASSERT_TRUE(store.Close());
  }
  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, OpenStatus::Loaded);
  for (const auto& key : keys) EXPECT_EQ(store.GetString(key), key + " value") << key;
  // With two spaces in place of one this is another key, so the store must not tidy the spaces in
  // names.
  EXPECT_FALSE(store.HasKey("GamePlayScn_1_Easy  lockstatus 3"));
  for (size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
  }
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);
}

// The file is plain text with a fixed layout, so a file written on one platform loads on any.
TEST(PrefsStoreTest, FileTextIsStable) {
  // Sections and keys come in alphabetical order, whatever the order of the Set calls. The float
  // 0.1f is written as the double it widens to, hence 0.10000000149011612, which reads back as
  // exactly the same float.
  const char* const kText =
      "{\n"
      "  \"float\": {\n"
      "    \"Speed\": 0.10000000149011612\n"
      "  },\n"
      "  \"int\": {\n"
      "    \"Currency\": 1000\n"
      "  },\n"
      "  \"string\": {\n"
      "    \"Lang\": \"en\"\n"
      "  },\n"
      "  \"version\": 1\n"
      "}\n";
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  {
    PrefsStore store;
    store.Open(path);
    store.SetInt("Currency", 1000);
    store.SetFloat("Speed", 0.1f);
    store.SetString("Lang", "en");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(path), kText);
  }
  // A file written by hand may order its sections differently, leave out the string section and
  // give a whole number as a float. The 0.1 here is parsed as a double and rounds to 0.1f.
  WriteText(path, R"({"version": 1, "int": {"Gold": -3}, "float": {"F": 0.1, "I": 2}})");
  PrefsStore store;
  ASSERT_EQ(store.Open(path).status, OpenStatus::Loaded);
  EXPECT_EQ(store.GetInt("Gold"), -3);
  EXPECT_EQ(store.GetFloat("F"), 0.1f);
  EXPECT_EQ(store.GetFloat("I"), 2.0f);
}

TEST(PrefsStoreTest, OpenReplacesMemoryValuesAndCloseSaves) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  PrefsStore store;
  store.SetInt("before open", 1);
  store.Open(path);
  // Open discards what was set before it, even though no file exists at this path yet.
  EXPECT_FALSE(store.HasKey("before open"));
  store.SetInt("a", 2);
  EXPECT_TRUE(store.Close());
  EXPECT_FALSE(store.is_open());
  EXPECT_EQ(store.GetInt("a"), 2);  // values stay in memory
  // The first store still exists here, so it is Close that gives up the lock and lets this one
  // open the path.
  PrefsStore other;
  other.Open(path);
  EXPECT_EQ(other.GetInt("a"), 2);
}

TEST(PrefsStoreTest, OpenWithoutAPathFails) {
  const LogCapture log;
  PrefsStore store;
  EXPECT_EQ(store.Open("").status, OpenStatus::Failed);
  EXPECT_FALSE(store.is_open());
  EXPECT_TRUE(log.Has(LogLevel::Error, "no save file given"));
}

TEST(PrefsStoreTest, TickWritesOnceTheOldestChangeIsOneSecondOld) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  PrefsStore store;
  store.Open(path);
  // Gives the store its first clock value. The change to "a" counts from this tick at 10.0, so at
  // 10.99 it is 0.99 s old and at 11.0 it is due. Counted from "b", set after 10.5, the write
  // would wait until 11.5.
  store.Tick(10.0);
  store.SetInt("a", 1);
  store.Tick(10.5);
  store.SetInt("b", 2);  // a later change does not push the write back
  store.Tick(10.99);
  EXPECT_FALSE(std::filesystem::exists(path));
  store.Tick(11.0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(store.dirty());

  // Setting a value a key already holds is no change.
  store.SetInt("a", 1);
  EXPECT_FALSE(store.dirty());
}

TEST(PrefsStoreTest, TickCountsAChangeBeforeTheFirstFrameFromThatFrame) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  PrefsStore store;
  store.Open(path);
  // No tick has come yet, so the store has no time for this change and starts counting at 100.0.
  // Counted from zero, the change would look 100 seconds old and be written in the first frame.
  store.SetInt("a", 1);
  store.Tick(100.0);
  store.Tick(100.9);
  EXPECT_FALSE(std::filesystem::exists(path));
  store.Tick(101.0);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PrefsStoreTest, MemoryOnlyStoreSavesNothingAndSucceeds) {
  PrefsStore store;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  store.Tick(0.0);
  // The change is now five seconds old and a write would be due, but a store without a path has
  // nowhere to write and keeps the value.
  store.Tick(5.0);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.path().empty());
}

TEST(PrefsStoreTest, GlobalCanBeSubstitutedAndRestored) {
  PrefsStore& process_wide = PrefsStore::Global();
  // Must outlive the scope below, because Global refers to this store until the scope ends.
  PrefsStore mine;
  {
    ScopedGlobalPrefs scope(mine);
    EXPECT_EQ(&PrefsStore::Global(), &mine);
    PrefsStore::Global().SetInt("Currency", 10);
  }
  EXPECT_EQ(&PrefsStore::Global(), &process_wide);
  EXPECT_EQ(mine.GetInt("Currency"), 10);
  EXPECT_FALSE(process_wide.HasKey("Currency"));
}

}  // namespace
}  // namespace hg
