/*
 * Lets the player browse the level panels and open the next level by watching rewarded videos. The
 * stored unlocked count drives it: panels below that index lose their lock sign, and browsing
 * offers the play button only for them. ShowUnlockVideoBtn fills the stored video countdown, and
 * each unlock reward lowers it until GetRewardUnlock opens a level.
 */
#include "flow/level_selection.h"

#include <algorithm>
#include <string>

#include "core/audio/listener.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/reward_events.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/flow_play_names.h"

namespace hg {
namespace {

// The lock sign is found by position, as the second child, so a panel must keep its children in
// that order.
constexpr size_t kLockSignChild = 1;

void Show(SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

/// Hides the lock sign of a level panel; false when the panel has none.
bool HideLockSign(SceneObject* panel) {
  // An unset panel counts as done, so the caller's "no lock sign" error is kept for panels that
  // exist but lack the child.
  if (panel == nullptr) return true;
  const auto& children = panel->transform().children();
  if (children.size() <= kLockSignChild) return false;
  children[kLockSignChild]->sceneObject().SetActive(false);
  return true;
}

}  // namespace

int32_t LevelSelection::Unlocked() {
  // A negative stored count is read as no level unlocked.
  return std::max(0, PrefsStore::Global().GetInt(play_keys::kLevelUnlocked));
}

SceneObject* LevelSelection::Panel(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= levelNum.size()) return nullptr;
  SceneObject* panel = levelNum[static_cast<size_t>(index)].get();
  if (panel == nullptr)
    Log::Error("LevelSelection: level panel " + DecimalText(index) + " is not set");
  return panel;
}

void LevelSelection::OnEnabled() {
  AdsManager::JoinReward(RewardEvents::kUnlock, this, &LevelSelection::GetRewardUnlock);
}

void LevelSelection::OnDisabled() {
  AdsManager::LeaveReward(RewardEvents::kUnlock, this, &LevelSelection::GetRewardUnlock);
}

void LevelSelection::OnFirstFrame() {
  // A level can be left with time stopped and the listener silenced, so both are given back here.
  engine().set_timeScale(1);
  Listener::set_volume(1);
  Listener::set_pause(false);
  if (levelNum.empty()) {
    Log::Error("LevelSelection: no level panels are set");
    return;
  }
  // Starts at the first level not yet opened, or at the last panel once all are open: with 10
  // panels, a count of 3 gives index 3 and a count of 10 gives 9.
  levelIndex = std::min(Unlocked(), static_cast<int32_t>(levelNum.size()) - 1);
  // Levels opened by finishing the one before them (not by videos) show no lock either.
  const int32_t open = std::min(Unlocked(), static_cast<int32_t>(levelNum.size()));
  for (int32_t i = 0; i < open; ++i) HideLockSign(Panel(i));
  Show(Panel(levelIndex), true);
  Show(playBtn.get(), true);
}

void LevelSelection::Browse(int32_t step) {
  // The wrap below divides by the panel count, so an empty list must end here. With 5 panels, a
  // step of -1 from index 0 gives (-1 + 5) % 5 = 4, and +1 from 4 gives 0.
  if (levelNum.empty()) return;
  const auto count = static_cast<int32_t>(levelNum.size());
  // Hiding comes before showing: with a single panel both calls reach the same object, which must
  // end up visible.
  Show(Panel(levelIndex), false);
  // A levelIndex set out of range by scene data comes back into the list.
  levelIndex = ((levelIndex + step) % count + count) % count;
  Show(Panel(levelIndex), true);
  Show(playBtn.get(), levelIndex < Unlocked());
  PrefsStore::Global().SetInt(play_keys::kSelectedSceneIndex, levelIndex);
}

void LevelSelection::PositiveIndex() {
  Browse(1);
}

void LevelSelection::NegativeIndex() {
  Browse(-1);
}

void LevelSelection::SelectScene() {
  Scenes::LoadScene(play_scenes::kLoadingScreen);
}

void LevelSelection::OnBackBtn() {
  Scenes::LoadScene(play_scenes::kMainMenu);
}

void LevelSelection::ShowUnlockVideoBtn() {
  PrefsStore& prefs = PrefsStore::Global();
  // A negative count (a damaged save) starts again like one never started.
  if (prefs.GetInt(play_keys::kPlayerUnlockCounter) <= 0) {
    prefs.SetInt(play_keys::kPlayerUnlockCounter, kVideosPerUnlock);
  }
  if (Text* text = unlockCounterTxt.get()) {
    text->text = DecimalText(prefs.GetInt(play_keys::kPlayerUnlockCounter));
  }
  // The video is offered only for the next level in line: with 3 levels unlocked, that is index 3.
  Show(unlockBtn.get(), Unlocked() == levelIndex);
}

void LevelSelection::WatchUnlockVideoAd() {
  AdsManager::RequestRewardedVideo(RewardEvents::kUnlock);
}

void LevelSelection::GetRewardUnlock() {
  PrefsStore& prefs = PrefsStore::Global();
  unlockCounter = prefs.GetInt(play_keys::kPlayerUnlockCounter);
  // A countdown of 3 drops to 2 and then to 1 on the first two rewards; the third finds 1 and goes
  // on to open the level.
  if (unlockCounter >= 2) {
    --unlockCounter;
    if (Text* text = unlockCounterTxt.get()) text->text = DecimalText(unlockCounter);
    prefs.SetInt(play_keys::kPlayerUnlockCounter, unlockCounter);
    return;
  }
  Show(unlockBtn.get(), false);
  const int32_t unlocked = Unlocked();
  if (unlocked < kMaxUnlocked) prefs.SetInt(play_keys::kLevelUnlocked, unlocked + 1);
  Log::Info("Unlock less then 1" + DecimalText(prefs.GetInt(play_keys::kPlayerUnlockCounter)));
  prefs.SetInt(play_keys::kSelectedSceneIndex, levelIndex);
  if (!HideLockSign(Panel(levelIndex))) {
    Log::Error("LevelSelection: level panel " + DecimalText(levelIndex) + " has no lock sign");
  }
  Show(playBtn.get(), true);
  // Zero marks the countdown as spent, so the next ShowUnlockVideoBtn fills it again.
  prefs.SetInt(play_keys::kPlayerUnlockCounter, 0);
}

}  // namespace hg
