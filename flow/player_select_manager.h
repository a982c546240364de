#pragma once
// The character screen: one roster character at a time as a 3D copy, bought with coins or
// unlocked by rewarded videos, and chosen for the levels.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/scene/game_component.h"
#include "core/ui/text.h"

namespace hg {

struct Player;
struct PlayerSelectManagerRegistration;

/// Keys (N is the shown character's name: its template's name, which every copy carries):
/// N + "Owned" (1 when owned), N + "PlayerUnlockCounter" (videos still needed, 10 at the start;
/// 0 means not started), "SelectedPlayerIndex" (the roster index chosen), "Currency" (coins).
///
/// The screen holds exactly one copy at a time: browsing removes the shown copy at once,
/// before the next one is made. It joins the unlock reward while enabled and leaves it when
/// disabled, so a screen hidden and shown again keeps counting videos.
///
/// A stored index outside the roster (a damaged save, a roster that shrank) shows entry 0; an
/// empty or missing roster shows nothing and every operation but back does nothing.
class PlayerSelectManager : public GameComponent {
 public:
  /// Videos needed to unlock a character the first time it is shown.
  static constexpr int32_t kVideosToUnlock = 10;
  /// Where the shown copy stands (position and rotation).
  Ref<SceneObject> playerSpawnLocation;
  /// Buy button.
  Ref<SceneObject> buyCarButton;
  /// Price text; its parent object is the price panel.
  Ref<Text> playerPrice;
  /// Select button.
  Ref<SceneObject> selectButton;
  /// Coin balance text.
  Ref<Text> currency;
  /// Shown when the coins do not reach the price.
  Ref<SceneObject> outOfCash;
  /// Held for the scene; no operation uses it.
  Ref<SceneObject> noRewardedVideo;
  /// Stats panel per roster entry.
  std::vector<Ref<SceneObject>> playerStats;
  /// Videos still needed for the shown character.
  int32_t unlockCounter = 0;
  /// The copy shown (the same as the slot of the shown index).
  Ref<SceneObject> currentCar;
  /// Watch-video-to-unlock button.
  Ref<SceneObject> unlockBtn;
  /// Videos still needed, as text.
  Ref<Text> unlockCounterTxt;

  /// Reads "SelectedPlayerIndex" and shows that character.
  void OnCreate() override;
  /// Joins the unlock reward.
  void OnEnabled() override;
  /// Time scale 1, listener volume 1, listener pause off.
  void OnFirstFrame() override;
  /// Leaves the unlock reward.
  void OnDisabled() override;
  /// The coin balance into `currency` (formatted only when it changed).
  void OnFrame() override;

  /// The display step: ownership from price and flag, buy or select button, price panel, the
  /// copy and its stats shown, then CheckIfUnlock.
  void SpawnPlayer();
  /// The unlock button: hidden for an owned character, else shown with the videos still needed
  /// (logs "CheckIf lock").
  void CheckIfUnlock();
  /// Next character, wrapping from the last entry to entry 0.
  void PositiveIndex();
  /// Previous character, wrapping from entry 0 to the last entry.
  void NegativeIndex();
  /// Buys the shown character when "Currency" reaches its price (buying at exactly the price
  /// leaves 0); too few coins shows `outOfCash` and stores nothing. An owned character is not
  /// charged again.
  void BuyPlayer();
  /// Asks the ad manager for an unlock video (reward kind 4).
  void RewardedVideoAd();
  /// One completed unlock video: counts the shown character's videos down, and unlocks it at
  /// the tenth (a count below 2).
  void OnRewardUnlock();
  /// Stores the shown index under "SelectedPlayerIndex" (and "SelectedPlayerCarIndex", which the
  /// level's mission manager reads) and loads "LevelSelection". A character
  /// that is not owned is never chosen: nothing happens.
  void SelectPlayer();
  /// Loads "MainMenu".
  void OnBackBtn();

  /// The character shown (roster index).
  int32_t shownIndex() const { return playerIndex; }
  /// Copies alive among the slots (1 while a character shows, 0 with no roster).
  int copyCount() const;

 private:
  friend struct PlayerSelectManagerRegistration;

  /// Fresh slots, a copy of the shown entry at the spawn point, then the display step.
  void CreateCars();
  /// The shown roster entry, or nullptr (no roster, or an empty one).
  const Player* Shown() const;
  /// Whether the shown character is owned ("Owned" key is 1).
  bool ShownOwned() const;
  /// Removes the shown copy now and hides its stats panel.
  void RemoveShown();
  void ShowStats(bool shown) const;

  int32_t playerIndex = 0;
  std::vector<Ref<SceneObject>> createdPlayer;
  /// Not read or written by any operation (the level's player controls).
  Ref<GameComponent> playerHandler;
  /// The balance last written into `currency`; the text is rebuilt only on change.
  int64_t shown_currency_ = std::numeric_limits<int64_t>::min();
};

}  // namespace hg
