// Writes or verifies a save file with a fixed set of values, so a save written by one build
// (x86-64) can be checked by another (32-bit ARM) and the reverse.
//
//   prefs_crossarch write FILE
//   prefs_crossarch verify FILE

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/prefs/prefs_store.h"

namespace {

// Both modes work from the same constant tables, so the writer and the verifier share one set of
// expected values. The write mode stores every entry and closes the store, and the verify mode
// reloads that file and looks up each key again, counting differences instead of stopping at the
// first. The exit code carries the result: 0 for success, 1 for differing values, 2 for bad usage
// or a file that cannot be opened, and 3 for a failed close.
struct IntCase {
  const char* key;
  int32_t value;
};
struct FloatCase {
  const char* key;
  float value;
};

// Covers both ends of the 32-bit range. The minimum is written as a subtraction because the
// literal 2147483648 does not fit a 32-bit int.
constexpr IntCase kInts[] = {
    {"GamePlayScn_1_Easy lockstatus 3", 1},
    {"Currency", 2147483647},
    {"Gem", -2147483647 - 1},
    {" spaced key ", 0},
};
constexpr FloatCase kFloats[] = {
    {"volume", 0.1f},
    {"tiny", 1.17549435e-38f},
    {"third", 1.0f / 3.0f},
    {"negative", -12345.678f},
};
const char* const kStringKey = "name";
const char* const kStringValue = "Ünïcode — \"quoted\" \\ text";

int Write(const std::string& path) {
  hg::PrefsStore store;
  if (!store.Open(path).ok()) return 2;
  for (const IntCase& c : kInts) store.SetInt(c.key, c.value);
  for (const FloatCase& c : kFloats) store.SetFloat(c.key, c.value);
  store.SetString(kStringKey, kStringValue);
  return store.Close() ? 0 : 3;
}

int Verify(const std::string& path) {
  hg::PrefsStore store;
  // Stricter than the ok() in Write, which also accepts a path with no file yet.
  if (store.Open(path).status != hg::OpenStatus::Loaded) {
    std::fprintf(stderr, "could not load %s\n", path.c_str());
    return 2;
  }
  int bad = 0;
  for (const IntCase& c : kInts) {
    // The fallback 99 is in no table entry, so a missing key counts as a difference, even for the
    // entry whose value is 0.
    if (store.GetInt(c.key, 99) != c.value) {
      std::fprintf(stderr, "int '%s' differs\n", c.key);
      ++bad;
    }
  }
  for (const FloatCase& c : kFloats) {
    const float got = store.GetFloat(c.key, -1);
    // Compares bits, so a float that lost its last digit in the text form fails.
    if (std::memcmp(&got, &c.value, sizeof got) != 0) {
      std::fprintf(stderr, "float '%s' differs\n", c.key);
      ++bad;
    }
  }
  if (store.GetString(kStringKey) != kStringValue) {
    std::fprintf(stderr, "string differs\n");
    ++bad;
  }
  std::printf("%s: %s\n", path.c_str(), bad == 0 ? "all values match" : "MISMATCH");
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_crossarch write|verify FILE\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "write") return Write(argv[2]);
  if (mode == "verify") return Verify(argv[2]);
  std::fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}
