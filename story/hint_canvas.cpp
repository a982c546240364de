/*
 * Steps through a list of hints with one counter, `currentHint`, which opening the list, a
 * finished reward video and a completed task all move. Reveal guards the index, and the counter
 * advances past an entry only when Reveal accepts it.
 */
#include "story/hint_canvas.h"

#include "core/log/log.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"

namespace hg {

void HintCanvas::OnEnabled() {
  InatializingValues();
  AdsManager::RewardUnlock().Join(this, &HintCanvas::ShowHint);
}

void HintCanvas::OnDisabled() {
  AdsManager::RewardUnlock().Leave(this, &HintCanvas::ShowHint);
}

void HintCanvas::InatializingValues() {
  // Written first because ShowHint may return early, and the status would then stay stale.
  WriteStatus(currentHint);
  ShowHint();
  if (SceneObject* panel = hintText.get()) panel->SetActive(true);
}

void HintCanvas::ShowHint() {
  Log::Info("Show Hint calling");
  // The count may reach the total: the last hint is revealed when it is asked for as the next.
  if (currentHint > totalTask) return;
  if (!Reveal(currentHint)) return;
  // With `totalTask` 3, the first call reveals entry 0 and shows "Hint: 1/3"; the third reaches 3
  // and hides the button.
  ++currentHint;
  WriteStatus(currentHint);
  if (currentHint == totalTask) {
    if (SceneObject* button = hintBtn.get()) button->SetActive(false);
  }
}

void HintCanvas::WatchVideoForHint() {
  AdsManager::RequestRewardedVideo(RewardEvents::kUnlock);
}

void HintCanvas::TaskedCompleted(int num) {
  // This can also move the counter back: task 1 done after four hints makes entry 2 the next.
  currentHint = num;
  if (!Reveal(num)) return;
  WriteStatus(num + 1);
  currentHint = num + 1;
}

void HintCanvas::WriteStatus(int32_t count) {
  Text* text = TaskStatusText.get();
  if (text == nullptr) return;
  text->text = "Hint: " + DecimalText(count) + "/" + DecimalText(totalTask);
}

bool HintCanvas::Reveal(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= hintTextString.size()) return false;
  if (SceneObject* entry = hintTextString[static_cast<size_t>(index)].get()) {
    if (Text* text = entry->Find<Text>()) text->set_enabled(true);
  }
  // True even for an unset entry, so a gap in the list does not block later hints.
  return true;
}

}  // namespace hg
