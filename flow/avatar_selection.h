#pragma once
// The picture chooser of the menus (its own choice under "PlayerNum" and its own ownership
// flags, made from the names of its `player` objects) and the picture that shows the choice
// elsewhere.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/game_component.h"
#include "core/ui/image.h"
#include "core/ui/sprite.h"

namespace hg {

/// Character i is `player[i]` (its object's name N gives the key N + "Owned"), shown with
/// `playerSprites[i]`, priced `playerPrice[i]` coins, with its lock sign `lockSign[i]`. An index
/// outside a list leaves that part alone; a character without a `player` object has no key and
/// is never owned, bought or chosen. Joins the unlock reward while enabled.
class AvatarSelection : public GameComponent {
 public:
  /// Shows the chosen picture.
  Ref<Image> dp;
  /// One per character, used for their names.
  std::vector<Ref<SceneObject>> player;
  std::vector<const Sprite*> playerSprites;
  std::vector<int32_t> playerPrice;
  std::vector<Ref<SceneObject>> lockSign;
  /// Held for the scene; no operation uses them.
  Ref<SceneObject> buyBtn;
  Ref<SceneObject> selectBtn;
  /// Shown when the coins do not reach the price.
  Ref<SceneObject> outOfCash;

  void OnEnabled() override;
  /// Logs "Player Num " + "PlayerNum", then shows that choice: 0 logs "0" and runs
  /// DefaultPlayer(0); 1 to 3 log the digit and run SelectNewPlayer; other values log "Else".
  void OnFirstFrame() override;
  void OnDisabled() override;

  /// Owns `playerIndex` when character 0 is not owned yet, then shows and stores it.
  void DefaultPlayer(int playerIndex);
  /// Shows and stores an owned character; a character not owned goes to BuyPlayer.
  void SelectNewPlayer(int playerIndex);
  /// Buys the character when "Currency" reaches its price, then chooses it; too few coins shows
  /// `outOfCash` and stores nothing. An owned character is chosen without charge.
  void BuyPlayer(int playerIndex);
  /// Character 1 owned: chosen at once; otherwise an unlock video (reward kind 4) is asked for.
  void WatchUnlockVideoAd();
  /// A completed unlock video: character 1 becomes owned without coins and is chosen.
  void GetRewardUnlock();
  /// Loads the scene of that name (a name of the build list).
  void SelectScene(std::string scn);

 private:
  /// The "Owned" key of character `index`, empty when it has no `player` object.
  std::string OwnedKeyOf(int index) const;
  bool Owned(int index) const;
  /// `dp` shows the picture, the lock sign hides, "PlayerNum" ← index.
  void Show(int index);
};

/// Shows the picture chooser's choice ("PlayerNum") each time it is enabled.
class SetMyPlayerAvatar : public GameComponent {
 public:
  Ref<Image> dp;
  std::vector<const Sprite*> playerSprites;

  /// "PlayerNum" 0 to 3 logs the digit and shows that picture (an index past the list leaves
  /// `dp`); any other value logs "Else" and leaves `dp`.
  void OnEnabled() override;
};

/// The chooser's key: index of its character (0 to 3).
inline constexpr std::string_view kPlayerNumKey = "PlayerNum";

}  // namespace hg
