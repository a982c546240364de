#pragma once
// Validation of a whole content folder, as `hollowgate --check` runs it.

#include <string>
#include <vector>

#include "core/reflect/read_context.h"

namespace hg {

struct ContentCheckReport {
  std::vector<ContentFault> faults;
  int scenes = 0;
  int templates = 0;
  int assets = 0;
  bool ok() const { return faults.empty(); }
};

/// Checks build.json, every scene of the build list (a listed scene without a file is a fault),
/// every other scene file, every template (one copy each) and every asset, loading each into a
/// throwaway engine; then the scene names that scenes and templates give in marked fields and
/// wired arguments (see scene_name_check.h). Uses the kinds registered so far: register them
/// all first.
ContentCheckReport CheckContent(const std::string& dir);

}  // namespace hg
