/*
 * Turns a stored character index into a picture, and unlocks characters with coins or a rewarded
 * video. A successful choice ends in Show, which stores the index, while ownership is a separate
 * prefs flag per character. SelectNewPlayer checks that flag and sends unowned characters to
 * BuyPlayer, which sets it and comes back. The reward callback sets the flag itself and then joins
 * the same path. SetMyPlayerAvatar just reads the stored index.
 */
#include "flow/avatar_selection.h"

#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"
#include "flow/player_bank.h"

namespace hg {
namespace {

template <class T>
const T* Item(const std::vector<T>& list, int index) {
  // With 4 items, indexes 0 to 3 give an address, while -1 and 4 give null. The address points
  // into the list, so use it before the list changes.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

void ShowPicture(const Ref<Image>& dp, const std::vector<const Sprite*>& sprites, int index) {
  Image* image = dp.get();
  // Null here means there is no slot at that index; a slot holding a null sprite passes the test
  // below and is assigned.
  const Sprite* const* sprite = Item(sprites, index);
  if (image != nullptr && sprite != nullptr) image->sprite = *sprite;
}

}  // namespace

void AvatarSelection::OnEnabled() {
  AdsManager::JoinReward(RewardEvents::kUnlock, this, &AvatarSelection::GetRewardUnlock);
}

void AvatarSelection::OnDisabled() {
  AdsManager::LeaveReward(RewardEvents::kUnlock, this, &AvatarSelection::GetRewardUnlock);
}

void AvatarSelection::OnFirstFrame() {
  // An absent key reads 0, so a first run takes the default branch.
  const int32_t num = PrefsStore::Global().GetInt(kPlayerNumKey);
  Log::Info("Player Num " + DecimalText(num));
  if (num == 0) {
    Log::Info("0");
    DefaultPlayer(0);
  } else if (num >= 1 && num <= 3) {
    Log::Info(DecimalText(num));
    SelectNewPlayer(num);
  } else {
    Log::Info("Else");
  }
}

// An empty key stands for no character; callers test for it before they store a flag.
std::string AvatarSelection::OwnedKeyOf(int index) const {
  const Ref<SceneObject>* object = Item(player, index);
  if (object == nullptr || !*object) return {};
  return OwnedKey((*object)->name());
}

bool AvatarSelection::Owned(int index) const {
  const std::string key = OwnedKeyOf(index);
  return !key.empty() && PrefsStore::Global().GetInt(key) == 1;
}

void AvatarSelection::Show(int index) {
  ShowPicture(dp, playerSprites, index);
  if (const Ref<SceneObject>* sign = Item(lockSign, index); sign != nullptr && *sign) {
    (*sign)->SetActive(false);
  }
  PrefsStore::Global().SetInt(kPlayerNumKey, index);
}

void AvatarSelection::DefaultPlayer(int playerIndex) {
  PrefsStore& prefs = PrefsStore::Global();
  const std::string first = OwnedKeyOf(0);
  const std::string own = OwnedKeyOf(playerIndex);
  if (!first.empty() && !own.empty() && prefs.GetInt(first) == 0) prefs.SetInt(own, 1);
  Show(playerIndex);
}

void AvatarSelection::SelectNewPlayer(int playerIndex) {
  if (OwnedKeyOf(playerIndex).empty()) return;
  if (!Owned(playerIndex)) {
    BuyPlayer(playerIndex);
    return;
  }
  Show(playerIndex);
}

void AvatarSelection::BuyPlayer(int playerIndex) {
  const std::string key = OwnedKeyOf(playerIndex);
  const int32_t* price = Item(playerPrice, playerIndex);
  if (key.empty() || price == nullptr) return;
  if (!Owned(playerIndex)) {
    // With 500 coins and a price of 200, 300 remain; with 199 coins nothing is taken and the flag
    // stays unset.
    if (!SpendFromBalance(kCurrencyKey, *price)) {
      if (outOfCash) outOfCash->SetActive(true);
      return;
    }
    // The flag must be stored before going back to SelectNewPlayer, which would otherwise find the
    // character unowned and buy it again.
    PrefsStore::Global().SetInt(key, 1);
  }
  SelectNewPlayer(playerIndex);
}

void AvatarSelection::WatchUnlockVideoAd() {
  if (Owned(1)) {
    SelectNewPlayer(1);
    return;
  }
  AdsManager::RequestRewardedVideo(RewardEvents::kUnlock);
}

void AvatarSelection::GetRewardUnlock() {
  // The video is the price: the character is unlocked, never bought with coins.
  const std::string key = OwnedKeyOf(1);
  if (key.empty()) return;
  PrefsStore::Global().SetInt(key, 1);
  SelectNewPlayer(1);
}

void AvatarSelection::SelectScene(std::string scn) {
  Scenes::LoadScene(scn);
}

void SetMyPlayerAvatar::OnEnabled() {
  const int32_t num = PrefsStore::Global().GetInt(kPlayerNumKey);
  if (num < 0 || num > 3) {
    Log::Info("Else");
    return;
  }
  Log::Info(DecimalText(num));
  ShowPicture(dp, playerSprites, num);
}

}  // namespace hg
