// The save file reader. Property: no input crashes; whatever it accepts is written back as text
// that reads to the same values and writes to the same text again.

#include <cstring>

#include "core/prefs/prefs_format.h"
#include "fuzz/fuzz_support.h"

namespace {

bool SameValues(const hg::PrefsValues& a, const hg::PrefsValues& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.index() != j->second.index()) return false;
    // Floats by bits: NaN and -0 must survive as they were.
    if (const auto* f = std::get_if<float>(&i->second)) {
      if (std::memcmp(f, &std::get<float>(j->second), sizeof *f) != 0) return false;
    } else if (i->second != j->second) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto values = hg::ParsePrefs(hg::fuzz::AsText(data, size), &error);
  if (!values) return 0;
  const std::string text = hg::SerializePrefs(*values);
  const auto again = hg::ParsePrefs(text, &error);
  if (!again || !SameValues(*values, *again) || hg::SerializePrefs(*again) != text)
    __builtin_trap();
  return 0;
}
