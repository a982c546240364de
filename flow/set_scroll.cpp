/*
 * Turns the stored unlocked count into a panel x and applies it once on enabling, with no
 * per-frame work.
 */
#include "flow/set_scroll.h"

#include "core/prefs/prefs_store.h"
#include "flow/flow_play_names.h"

namespace hg {

std::optional<float> SetScroll::PanelXFor(int unlocked) {
  if (unlocked <= 4) return 1650.f;
  if (unlocked <= 8) return 750.f;
  if (unlocked <= 10) return -420.f;
  // An empty result makes OnEnabled skip the move altogether, so y and z also stay as they were.
  if (unlocked == 11) return std::nullopt;
  return -1250.f;
}

void SetScroll::OnEnabled() {
  const std::optional<float> x = PanelXFor(PrefsStore::Global().GetInt(play_keys::kLevelUnlocked));
  if (x) transform().set_localPosition({*x, 0, 0});
}

}  // namespace hg
