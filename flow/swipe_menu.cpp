/*
 * Each frame rebuilds the list of stops, then maps the stored unlocked count to a scroll bar
 * value; the two results are independent of each other.
 */
#include "flow/swipe_menu.h"

#include "core/prefs/prefs_store.h"
#include "core/ui/scrollbar.h"
#include "flow/flow_play_names.h"

namespace hg {
namespace {

constexpr int kFixedStops = 10;
// A fixed step that does not follow the number of children: count 3 gives 0.33, count 9 gives
// 0.99.
constexpr float kStopStep = 0.11f;

}  // namespace

float swipe_menu::ScrollValueFor(int unlocked) {
  if (unlocked < 0 || unlocked >= kFixedStops) return -1;
  return static_cast<float>(unlocked) * kStopStep;
}

void swipe_menu::OnFrame() {
  // Resized in place: no allocation while the list keeps its length.
  const size_t count = transform().children().size();
  pos.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Spreads the stops evenly from 0 to 1: five children give 0, 0.25, 0.5, 0.75 and 1. A single
    // child gets 0, which avoids dividing by zero.
    pos[i] = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
  }
  const float value = ScrollValueFor(PrefsStore::Global().GetInt(play_keys::kLevelUnlocked));
  if (value < 0) return;
  SceneObject* holder = scrollbar.get();
  if (Scrollbar* bar = holder == nullptr ? nullptr : holder->Find<Scrollbar>())
    bar->set_value(value);
}

}  // namespace hg
