#pragma once
// The level-complete panel of a level scene: gems when first shown, gems gathered at its trigger
// volume, the doubling of the level's loot money by a rewarded video, and its scene buttons.

#include <cstdint>

#include "core/scene/game_component.h"
#include "core/ui/text.h"

namespace hg {

struct LevelCompleteCanvasRegistration;

/// The object the level completion shows. It is inactive until then, so everything it does
/// starts when it is first shown.
///
/// `totalCashSum` is the loot money gathered in this level: the "Gold" gained since the level
/// started, as the scene's LevelLootTally counts it (0 without one). The panel shows it in
/// `totalCash` as soon as it appears; each completed double-cash video doubles it (held to the
/// 32-bit range), shows the new value and adds it to "Currency".
///
/// The panel takes part in the double-cash event (kind 2) while it is enabled, so a reward
/// raised while it is hidden does not reach it, and a panel shown again pays again. The level
/// completion's move on waits while the video asked for here is on screen
/// (AdsManager::RewardedVideoOnScreen), so the reward is paid before the scene changes.
class LevelCompleteCanvas : public GameComponent {
 public:
  /// Gems added per trigger contact of the player.
  int32_t GemToAdd = 5;
  /// Shows "Gem: " and the gem count.
  Ref<Text> GemText;
  /// Held for the scene; nothing uses it.
  Ref<Text> levelCashTxt;
  /// Held for the scene; nothing uses it.
  Ref<Text> EarnedCashTxt;
  /// Shows `totalCashSum`.
  Ref<Text> totalCash;

  /// Takes the level's loot money as `totalCashSum` and shows it.
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  /// `GemCount` from "GemCount"; "Gem" + 5; time scale 1 (the completion's delayed calls run
  /// even when the level ended while paused).
  void OnFirstFrame() override;
  /// The player at the panel's trigger volume: `GemToAdd` more gems, stored under "GemCount",
  /// shown, and the object's sound source plays.
  void OnVolumeEnter(Collider& other) override;

  /// "Gem" + 5.
  void TotalCash();
  /// The double-cash reward: `totalCashSum` doubled and shown, "Currency" + `totalCashSum`.
  void DoubleXCash();
  /// Button: asks the ad manager for a rewarded video of kind 2 (double cash).
  void On2xRewardedVideo();
  /// Loads "MainMenu". The scene buttons wait while a rewarded video is on screen, so a key
  /// pressed under the video does not throw its reward away.
  void OnMainMenu();
  /// Loads "LevelSelection".
  void OnNextLevel();
  /// Loads "LevelSelection".
  void OnRestart();

  int32_t gemCount() const { return GemCount; }
  int32_t cashSum() const { return totalCashSum; }

 private:
  friend struct LevelCompleteCanvasRegistration;

  void LoadAfterVideo(const char* scene);
  Routine LoadWhenVideoClosed(const char* scene);

  int32_t GemCount = 0;
  int32_t levelCash = 0;
  int32_t EarnedCash = 0;
  int32_t totalCashSum = 0;
};

}  // namespace hg
