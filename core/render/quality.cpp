#include "core/render/quality.h"

#include <algorithm>

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

const std::array<QualityLevel, Quality::kLevelCount>& Quality::levels() {
  // Low suits small phones; High is what the scenes are lit and tuned for. Medium draws the 3D
  // view at 0.75 of the window, as Low does: the frame's cost is per pixel lit, and the screen
  // pass's filtering hides the step on a phone's dense display; the UI stays sharp at full size.
  static const std::array<QualityLevel, kLevelCount> kLevels = {{
      {"Low", false, 0, 0.75f, 0, 0.5f},
      {"Medium", true, 30, 0.75f, 2, 0.75f},
      {"High", true, 80, 1, 4, 1},
  }};
  return kLevels;
}

std::array<std::string_view, Quality::kLevelCount> Quality::names() {
  std::array<std::string_view, kLevelCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = levels()[i].name;
  return out;
}

int Quality::GetQualityLevel() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? e->system<RenderState>().qualityLevel() : kDefaultLevel;
}

void Quality::SetQualityLevel(int level, bool applyExpensiveChanges) {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->system<RenderState>().set_qualityLevel(std::clamp(level, 0, kLevelCount - 1),
                                              applyExpensiveChanges);
  }
}

const QualityLevel& Quality::current() {
  return levels()[static_cast<size_t>(GetQualityLevel())];
}

}  // namespace hg
