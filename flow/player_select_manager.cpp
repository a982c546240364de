/*
 * Shows one roster character at a time and lets the player own it by price, flag, coins or videos.
 * CreateCars spawns the copy and calls SpawnPlayer, which settles ownership and the buttons and
 * ends in CheckIfUnlock for the video count. Browsing runs RemoveShown, moves playerIndex, then
 * calls CreateCars again, in that order. Ownership and video counts live in the prefs under keys
 * made from the character's name, so they outlast the copies and the screen.
 */
#include "flow/player_select_manager.h"

#include "core/audio/listener.h"
#include "core/content/resources.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"
#include "flow/player_bank.h"

namespace hg {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void PlayerSelectManager::OnCreate() {
  playerIndex = PrefsStore::Global().GetInt(kSelectedPlayerIndexKey);
  const PlayerBank* bank = PlayerBank::Instance();
  // Without a roster the stored index is kept as read; Shown then returns null and nothing is
  // spawned.
  if (bank != nullptr && bank->At(playerIndex) == nullptr) playerIndex = 0;
  CreateCars();
}

void PlayerSelectManager::OnEnabled() {
  AdsManager::JoinReward(RewardEvents::kUnlock, this, &PlayerSelectManager::OnRewardUnlock);
}

void PlayerSelectManager::OnFirstFrame() {
  engine().set_timeScale(1);
  Listener::set_volume(1);
  Listener::set_pause(false);
}

void PlayerSelectManager::OnDisabled() {
  // Names the same reward kind and method as the join in OnEnabled, so the two must be changed
  // together.
  AdsManager::LeaveReward(RewardEvents::kUnlock, this, &PlayerSelectManager::OnRewardUnlock);
}

void PlayerSelectManager::OnFrame() {
  Text* text = currency.get();
  if (text == nullptr) return;
  const int32_t coins = PrefsStore::Global().GetInt(kCurrencyKey);
  // The remembered value starts below the int32 range, so no balance can match it and the first
  // frame writes the text.
  if (coins == shown_currency_) return;
  shown_currency_ = coins;
  text->text = FixedText(coins);
}

const Player* PlayerSelectManager::Shown() const {
  const PlayerBank* bank = PlayerBank::Instance();
  return bank != nullptr ? bank->At(playerIndex) : nullptr;
}

bool PlayerSelectManager::ShownOwned() const {
  const Player* entry = Shown();
  return entry != nullptr && PrefsStore::Global().GetInt(OwnedKey(CharacterName(*entry))) == 1;
}

int PlayerSelectManager::copyCount() const {
  int n = 0;
  for (const Ref<SceneObject>& slot : createdPlayer) n += slot ? 1 : 0;
  return n;
}

void PlayerSelectManager::ShowStats(bool shown) const {
  if (playerIndex >= 0 && static_cast<size_t>(playerIndex) < playerStats.size()) {
    SetShown(playerStats[static_cast<size_t>(playerIndex)], shown);
  }
}

void PlayerSelectManager::CreateCars() {
  const PlayerBank* bank = PlayerBank::Instance();
  // One empty slot per roster entry, of which only the shown one gets filled. The old references
  // are dropped here, so a caller replacing a copy runs RemoveShown first.
  createdPlayer.assign(bank != nullptr ? bank->players.size() : 0, Ref<SceneObject>());
  const Player* entry = Shown();
  if (entry == nullptr) return;
  Vec3 position;
  Quat rotation;
  if (SceneObject* at = playerSpawnLocation.get()) {
    position = at->transform().position();
    rotation = at->transform().rotation();
  }
  createdPlayer[static_cast<size_t>(playerIndex)] =
      Templates::Spawn(*entry->playerObject, position, rotation);
  SpawnPlayer();
}

void PlayerSelectManager::SpawnPlayer() {
  const Player* entry = Shown();
  if (entry == nullptr) return;
  PrefsStore& prefs = PrefsStore::Global();
  const std::string owned_key = OwnedKey(CharacterName(*entry));
  // Free and initially unlocked characters get a stored flag like bought ones, so the checks below
  // and in ShownOwned need only the key. The flag stays set even if the roster later gives the
  // character a price.
  if (entry->price <= 0 || entry->unlocked) prefs.SetInt(owned_key, 1);

  Text* price = playerPrice.get();
  SceneObject* price_panel = nullptr;
  if (price != nullptr && price->transform().parent() != nullptr) {
    price_panel = &price->transform().parent()->sceneObject();
  }
  const bool owned = prefs.GetInt(owned_key) == 1;
  SetShown(buyCarButton, !owned);
  SetShown(selectButton, owned);
  if (price_panel != nullptr) price_panel->SetActive(!owned);
  // Written only for a character not owned, since the panel is hidden otherwise.
  if (!owned && price != nullptr) price->text = PrefixedText("$", entry->price);

  // Shown gave an entry, so the index lies within the roster, and CreateCars sized the slots to
  // that roster.
  const Ref<SceneObject>& copy = createdPlayer[static_cast<size_t>(playerIndex)];
  SetShown(copy, true);
  ShowStats(true);
  currentCar = copy;
  CheckIfUnlock();
}

void PlayerSelectManager::CheckIfUnlock() {
  const Player* entry = Shown();
  if (entry == nullptr) return;
  PrefsStore& prefs = PrefsStore::Global();
  const std::string key = UnlockCounterKey(CharacterName(*entry));
  // A count of 0 means not started, so it becomes 10 here. A count already running, say 4, is
  // kept, so browsing away and back loses no videos.
  if (prefs.GetInt(key) == 0) prefs.SetInt(key, kVideosToUnlock);
  unlockCounter = prefs.GetInt(key);
  if (ShownOwned()) {
    SetShown(unlockBtn, false);
    return;
  }
  SetShown(unlockBtn, true);
  if (Text* t = unlockCounterTxt.get()) t->text = DecimalText(unlockCounter);
  Log::Info("CheckIf lock");
}

void PlayerSelectManager::RemoveShown() {
  // The stats panel and the slot are both found through playerIndex, so this must run before the
  // index moves.
  ShowStats(false);
  if (playerIndex >= 0 && static_cast<size_t>(playerIndex) < createdPlayer.size()) {
    Ref<SceneObject>& slot = createdPlayer[static_cast<size_t>(playerIndex)];
    // At once, not at the end of the frame: the screen never holds two copies.
    if (SceneObject* copy = slot.get()) engine().DestroyNow(*copy);
    slot.reset();
  }
  currentCar.reset();
}

void PlayerSelectManager::PositiveIndex() {
  const PlayerBank* bank = PlayerBank::Instance();
  if (bank == nullptr || bank->count() == 0) return;
  RemoveShown();
  // With three entries, index 2 goes to 0.
  playerIndex = playerIndex + 1 >= bank->count() ? 0 : playerIndex + 1;
  CreateCars();
}

void PlayerSelectManager::NegativeIndex() {
  const PlayerBank* bank = PlayerBank::Instance();
  if (bank == nullptr || bank->count() == 0) return;
  RemoveShown();
  // With three entries, index 0 goes to 2.
  playerIndex = playerIndex <= 0 ? bank->count() - 1 : playerIndex - 1;
  CreateCars();
}

void PlayerSelectManager::BuyPlayer() {
  const Player* entry = Shown();
  if (entry == nullptr) return;
  if (!ShownOwned()) {
    // Ownership is stored only after the coins are taken, so a refused spend leaves the character
    // locked.
    if (!SpendFromBalance(kCurrencyKey, entry->price)) {
      SetShown(outOfCash, true);
      return;
    }
    PrefsStore::Global().SetInt(OwnedKey(CharacterName(*entry)), 1);
  }
  // Refreshes the buttons and price panel for the new ownership; the copy already standing is
  // reused.
  SpawnPlayer();
}

void PlayerSelectManager::RewardedVideoAd() {
  AdsManager::RequestRewardedVideo(RewardEvents::kUnlock);
}

void PlayerSelectManager::OnRewardUnlock() {
  const Player* entry = Shown();
  if (entry == nullptr) return;
  PrefsStore& prefs = PrefsStore::Global();
  const std::string name(CharacterName(*entry));
  const std::string key = UnlockCounterKey(name);
  unlockCounter = prefs.GetInt(key);
  // From 10, nine videos bring the stored count down to 1, and the tenth finds 1 here and unlocks.
  // The stored count is not lowered further, so it never returns to 0, the value for not started.
  if (unlockCounter < 2) {
    SetShown(unlockBtn, false);
    prefs.SetInt(OwnedKey(name), 1);
    SpawnPlayer();
    return;
  }
  unlockCounter -= 1;
  if (Text* t = unlockCounterTxt.get()) t->text = DecimalText(unlockCounter);
  prefs.SetInt(key, unlockCounter);
}

void PlayerSelectManager::SelectPlayer() {
  // Guards the stored indexes as well as the scene change: a locked character must not reach the
  // level.
  if (!ShownOwned()) return;
  PrefsStore::Global().SetInt(kSelectedPlayerIndexKey, playerIndex);
  PrefsStore::Global().SetInt(kLevelCharacterIndexKey, playerIndex);
  Scenes::LoadScene("LevelSelection");
}

void PlayerSelectManager::OnBackBtn() {
  Scenes::LoadScene("MainMenu");
}

}  // namespace hg
