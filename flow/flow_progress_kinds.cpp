/*
 * Describes the character roster, the character and avatar screens, the graphics buttons and the
 * sound helpers to the type registry, so content can fill their fields and wiring can call their
 * operations. Each chain ties a string to a member pointer: content and wiring use the string, the
 * running game uses the pointer. A C++ member can therefore be renamed freely, while changing its
 * string cuts off the content that uses it. RegisterFlowProgressKinds is the way in and runs each
 * group against the registry it is given; the roster's factory goes to the process-wide asset
 * factories instead.
 */
#include "core/content/asset_factories.h"
#include "flow/audio_manager.h"
#include "flow/avatar_selection.h"
#include "flow/bg_music_handler.h"
#include "flow/button_sound.h"
#include "flow/enter_purchase.h"
#include "flow/flow_kinds.h"
#include "flow/graphics_level.h"
#include "flow/player_bank.h"
#include "flow/player_inatializer.h"
#include "flow/player_select_manager.h"
#include "flow/set_time_volume.h"
#include "flow/spawn_player.h"
#include "flow/volume_adjust.h"

namespace hg {

// A named struct, unlike the functions in the unnamed namespace below, so a header can refer to
// it, for instance to befriend it. A class that does so depends on this exact name.
struct PlayerSelectManagerRegistration {
  static void Register(TypeRegistry& r) {
    using P = PlayerSelectManager;
    // The current index, the created player and the handler go in through State, the remaining
    // members through Field. Declaring a new member in the class is not enough: the registry knows
    // it only once it is added to this chain.
    r.Component<P>("PlayerSelectManager")
        .Doc("The character screen.")
        .Field("playerSpawnLocation", &P::playerSpawnLocation)
        .Field("buyCarButton", &P::buyCarButton)
        .Field("playerPrice", &P::playerPrice)
        .Field("selectButton", &P::selectButton)
        .Field("currency", &P::currency)
        .State("playerIndex", &P::playerIndex)
        .State("createdPlayer", &P::createdPlayer)
        .Field("outOfCash", &P::outOfCash)
        .Field("noRewardedVideo", &P::noRewardedVideo)
        .State("playerHandler", &P::playerHandler)
        .Field("playerStats", &P::playerStats)
        .Field("unlockCounter", &P::unlockCounter)
        .Field("currentCar", &P::currentCar)
        .Field("unlockBtn", &P::unlockBtn)
        .Field("unlockCounterTxt", &P::unlockCounterTxt)
        .Op("SpawnPlayer", &P::SpawnPlayer)
        .Op("CheckIfUnlock", &P::CheckIfUnlock)
        .Op("PositiveIndex", &P::PositiveIndex)
        .Op("NegativeIndex", &P::NegativeIndex)
        .Op("BuyPlayer", &P::BuyPlayer)
        .Op("RewardedVideoAd", &P::RewardedVideoAd)
        .Op("OnRewardUnlock", &P::OnRewardUnlock)
        .Op("SelectPlayer", &P::SelectPlayer)
        .Op("OnBackBtn", &P::OnBackBtn);
  }
};

struct GraphicsLevelRegistration {
  static void Register(TypeRegistry& r) {
    using G = GraphicsLevel;
    // Gives each level both a word and a number, so "Medium" and 1 mean the same choice. The
    // numbers are written out by hand and do not follow the C++ enum, so a change to the enum has
    // to be repeated here.
    r.Enum<G::graphicsLevel>("graphicsLevel", {{"Low", 0}, {"Medium", 1}, {"High", 2}});
    r.Component<G>("GraphicsLevel")
        .Doc(
            "A settings button that selects one of the three graphics quality levels and shows, by "
            "its colour, whether its level is the active one.")
        .Field("_graphicsLevel", &G::_graphicsLevel)
        .State("button", &G::button)
        .State("defButtonColor", &G::defButtonColor)
        .Op("OnClick", &G::OnClick);
  }
};

namespace {

// The roster takes two steps: the records name the fields, and the factory builds the asset that
// holds them.
void RegisterRoster(TypeRegistry& r) {
  r.Record<Player>("Player")
      .Doc("One roster entry (a plain record).")
      .Field("playerObject", &Player::playerObject)
      .Field("unlocked", &Player::unlocked)
      .Field("maxHealth", &Player::maxHealth)
      .Field("price", &Player::price);
  r.Record<PlayerBank>("PlayerBank")
      .Doc("The roster of playable characters.")
      .Field("players", &PlayerBank::players);
  // Global() is shared by the whole process, so registering into a second TypeRegistry still
  // reaches this same factory table.
  AssetFactories::Global().Register(std::string(PlayerBank::kKind), MakePlayerBank);
}

// SceneNameArg comes straight after SelectScene because it marks the operation before it. An Op
// put between the two would take the mark, and SelectScene would lose it.
void RegisterChoosers(TypeRegistry& r) {
  using A = AvatarSelection;
  // The four lists share one index, so a new character goes in at the same position in each. If
  // player[2] is an object named "Knight", its ownership key is "KnightOwned" and its price is
  // playerPrice[2]; renaming the object makes the game look under another key.
  r.Component<A>("AvatarSelection")
      .Doc(
          "Character i is `player[i]` (its object's name N gives the key N + \"Owned\"), shown "
          "with `playerSprites[i]`, priced `playerPrice[i]` coins, with its lock sign "
          "`lockSign[i]`.")
      .Field("dp", &A::dp)
      .Field("player", &A::player)
      .Field("playerSprites", &A::playerSprites)
      .Field("playerPrice", &A::playerPrice)
      .Field("lockSign", &A::lockSign)
      .Field("buyBtn", &A::buyBtn)
      .Field("selectBtn", &A::selectBtn)
      .Field("outOfCash", &A::outOfCash)
      .Op("DefaultPlayer", &A::DefaultPlayer)
      .Op("SelectNewPlayer", &A::SelectNewPlayer)
      .Op("BuyPlayer", &A::BuyPlayer)
      .Op("WatchUnlockVideoAd", &A::WatchUnlockVideoAd)
      .Op("GetRewardUnlock", &A::GetRewardUnlock)
      .Op("SelectScene", &A::SelectScene)
      .SceneNameArg();
  // No operations are offered, since enabling the object is what refreshes the picture. Its sprite
  // list is separate from the one of AvatarSelection and has to be filled on its own.
  r.Component<SetMyPlayerAvatar>("SetMyPlayerAvatar")
      .Doc("Shows the picture chooser's choice (\"PlayerNum\") each time it is enabled.")
      .Field("dp", &SetMyPlayerAvatar::dp)
      .Field("playerSprites", &SetMyPlayerAvatar::playerSprites);
}

void RegisterLevelCharacter(TypeRegistry& r) {
  using S = SpawnPlayer;
  r.Component<S>("SpawnPlayer")
      .Doc("Places a character copy and its camera at a spawn point of the level.")
      .Field("playerObject", &S::playerObject)
      .Field("player", &S::player)
      .Field("playerCam", &S::playerCam)
      .Field("spawnLocation", &S::spawnLocation)
      .Op("SpawnPlayerpoint", &S::SpawnPlayerpoint)
      .Op("DestroyPlayer", &S::DestroyPlayer);
  using I = PlayerInatializer;
  // The spellings in these strings, "thristValue" and "Inatialize" among them, are the names
  // content and wiring must use, letter for letter.
  r.Component<I>("PlayerInatializer")
      .Doc("Sets the first-person kit player's starting hit, hunger and thirst points.")
      .Field("myPlayer", &I::myPlayer)
      .Field("healthValue", &I::healthValue)
      .Field("hungerValue", &I::hungerValue)
      .Field("thristValue", &I::thristValue)
      .Op("Inatialize", &I::Inatialize);
  using E = EnterPurchase;
  r.Component<E>("EnterPurchase")
      .Doc(
          "Buttons that spend the loot balances (\"Gold\", \"Gem\") on a service the scene wiring "
          "provides.")
      .Field("priceGold", &E::priceGold)
      .Field("priceGem", &E::priceGem)
      .Field("PurchaseSuccess_Coin", &E::PurchaseSuccess_Coin)
      .Field("PurchaseFail_Coin", &E::PurchaseFail_Coin)
      .Field("PurchaseSuccess_Gem", &E::PurchaseSuccess_Gem)
      .Field("PurchaseFail_Gem", &E::PurchaseFail_Gem)
      .Op("OnBuyServiceforCoin", &E::OnBuyServiceforCoin)
      .Op("OnBuyServiceforGem", &E::OnBuyServiceforGem);
}

// Several of these kinds depend on each other: the slider acts on the source held by
// BGMusicHandler, and HR_ButtonSound is there for panels on which SetTimeVolume has silenced the
// game.
void RegisterSound(TypeRegistry& r) {
  r.Component<VolumeAdjust>("VolumeAdjust")
      .Doc("The music volume slider of the settings panel.")
      .Field("mySlider", &VolumeAdjust::mySlider);
  r.Component<BGMusicHandler>("BGMusicHandler")
      .Doc("The holder of the background music source that the volume slider reaches.")
      .Field("mySource", &BGMusicHandler::mySource);
  // With no fields and no operations, putting it on a panel is the whole setup.
  r.Component<SetTimeVolume>("SetTimeVolume")
      .Doc("Silences the whole game while its panel is shown.");
  r.Component<AudioManager>("AudioManager")
      .Doc("Plays a list of sound clips on one source, one after the other.")
      .Field("adSource", &AudioManager::adSource)
      .Field("adClips", &AudioManager::adClips);
  r.Component<HR_ButtonSound>("HR_ButtonSound")
      .Doc("Keeps a button's click sound audible on panels that silence the game.")
      .Field("clickSound", &HR_ButtonSound::clickSound)
      .Op("OnPointerClick", &HR_ButtonSound::OnPointerClick);
}

}  // namespace

// The helpers in the unnamed namespace cannot be reached from outside, so a new group takes effect
// only once it is called from here.
void RegisterFlowProgressKinds(TypeRegistry& registry) {
  RegisterRoster(registry);
  PlayerSelectManagerRegistration::Register(registry);
  RegisterChoosers(registry);
  RegisterLevelCharacter(registry);
  GraphicsLevelRegistration::Register(registry);
  RegisterSound(registry);
}

}  // namespace hg
