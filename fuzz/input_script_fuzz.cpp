// The input script parser of headless runs. Property: no input crashes; every step it keeps
// runs at a frame from 1 on, steps are in frame order, and each bad line has a message.

#include <algorithm>

#include "app/headless/input_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the frame rate, as `--fps` would: 0 the default 60, else 4..1000.
  const double fps = data[0] == 0 ? 60.0 : std::min(1000.0, data[0] * 4.0);
  const hg::ParsedScript script =
      hg::ParseInputScript(hg::fuzz::AsText(data + 1, size - 1), "fuzz.txt", fps);
  int64_t last = 1;
  for (const hg::ScriptStep& step : script.steps) {
    if (step.frame < 1 || step.frame < last) __builtin_trap();
    last = step.frame;
  }
  for (const std::string& e : script.errors) {
    if (e.empty()) __builtin_trap();
  }
  return 0;
}
