#pragma once
// The level selection: one level panel shown at a time, browsed in both directions, the play
// button on unlocked levels, and the unlock of the next level by rewarded videos.

#include <cstdint>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Text;

/// Reads "LevelUnlocked" (the count of unlocked levels) as 0 when it is negative (a damaged
/// save). The first panel shown is the one at that count; past the last panel (every panel
/// unlocked) the last panel is shown, with the play button.
///
/// Listens for unlock rewards while enabled: joins the unlock event when enabled and leaves
/// it when disabled, so a selection hidden and shown again still pays.
class LevelSelection : public GameComponent {
 public:
  /// Most levels the unlock by videos opens.
  static constexpr int32_t kMaxUnlocked = 20;
  /// Videos needed for one unlock.
  static constexpr int32_t kVideosPerUnlock = 5;

  /// The play button.
  Ref<SceneObject> playBtn;
  /// One panel per level, in level order; child 1 of each is its lock sign.
  std::vector<Ref<SceneObject>> levelNum;
  /// Run-time state: not read or written by any operation.
  int32_t childs = 0;
  /// Index of the panel shown.
  int32_t levelIndex = 0;
  /// Held for the scene; nothing uses them.
  Ref<SceneObject> prison;
  Ref<SceneObject> earthStation;
  Ref<SceneObject> moonStation;
  Ref<SceneObject> marsStation;
  /// Videos still needed to unlock the next level.
  int32_t unlockCounter = 0;
  /// The watch-video-to-unlock button.
  Ref<SceneObject> unlockBtn;
  /// Shows the videos still needed.
  Ref<Text> unlockCounterTxt;

  void OnEnabled() override;
  void OnDisabled() override;
  /// Time and sound on; shows the panel of the unlocked count (clamped) and the play button.
  void OnFirstFrame() override;

  /// Next panel, wrapping to the first past the last; play button on unlocked levels only.
  void PositiveIndex();
  /// Previous panel, wrapping from the first to the last.
  void NegativeIndex();
  /// Loads "LoadingScreen"; the loading screen picks the level by "Mode".
  void SelectScene();
  /// Loads "MainMenu".
  void OnBackBtn();
  /// Starts the video count at 5 when none is running, shows it, and shows the unlock button
  /// only on the panel of the next locked level.
  void ShowUnlockVideoBtn();
  /// Asks the ad manager for a rewarded video of kind 4 (unlock).
  void WatchUnlockVideoAd();
  /// One watched unlock video: counts down, and the last one unlocks the next level (at most
  /// 20), hides its lock sign and shows the play button.
  void GetRewardUnlock();

 private:
  /// "LevelUnlocked", negative read as 0.
  static int32_t Unlocked();
  SceneObject* Panel(int32_t index) const;
  void Browse(int32_t step);
};

}  // namespace hg
