// The content check of one scene file, as `hollowgate --check` runs it: strict parse, a build in
// a throwaway engine against the shipped templates and assets, and the scene-name look-up.
// Property: no input crashes, leaks or hangs; a parsed scene dumps and parses back the same.

#include <memory>
#include <vector>

#include "app/register_all_kinds.h"
#include "core/content/content_library.h"
#include "core/content/json_file.h"
#include "core/content/scene_loader.h"
#include "core/content/scene_name_check.h"
#include "fuzz/fuzz_support.h"

namespace {

const hg::ContentLibrary& Library() {
  static const std::unique_ptr<hg::ContentLibrary> lib = [] {
    std::vector<hg::ContentFault> faults;
    return hg::ContentLibrary::Open(hg::fuzz::ContentDir(), faults);
  }();
  return *lib;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hg::fuzz::QuietAndBounded();
  hg::RegisterAllKinds();
  Library();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<hg::ContentFault> faults;
  const auto scene = hg::ParseContentJson(hg::fuzz::AsText(data, size), "scenes/Fuzz.json", faults);
  if (!scene) return 0;
  // What the parser accepted survives a round trip unchanged.
  std::vector<hg::ContentFault> again;
  const auto reparsed = hg::ParseContentJson(scene->dump(), "scenes/Fuzz.json", again);
  if (!reparsed || *reparsed != *scene) __builtin_trap();
  hg::ValidateScene(&Library(), *scene, "Fuzz", faults);
  hg::CheckSceneNames(*scene, false, "scenes/Fuzz.json", Library().buildList(), faults);
  // The same data as a template: templates are checked the same way.
  hg::CheckSceneNames(*scene, true, "templates/Fuzz.json", Library().buildList(), faults);
  return 0;
}
