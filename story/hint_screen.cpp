/*
 * Trades coins for hints and pays coins for watched videos. Payments change only the stored
 * balance; OnFrame copies it to the text, so no other method has to refresh the display.
 */
#include "story/hint_screen.h"

#include "core/prefs/prefs_store.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"

namespace hg {

void HintScreen::OnFirstFrame() {
  AdsManager::RewardCoins().Join(this, &HintScreen::RewardCash10);
  joined_ = true;
}

void HintScreen::OnFrame() {
  Text* text = currency.get();
  if (text == nullptr) return;
  text->text = FixedText(PrefsStore::Global().GetInt(kCurrencyKey));
}

// A screen destroyed before its first frame never joined, and `joined_` keeps it from leaving.
void HintScreen::OnDestroyed() {
  if (!joined_) return;
  AdsManager::RewardCoins().Leave(this, &HintScreen::RewardCash10);
  joined_ = false;
}

void HintScreen::WantHint() {
  // A true result means the price was paid, so the out-of-cash panel appears only on refusal.
  if (SpendFromBalance(kCurrencyKey, kHintPrice)) return;
  if (SceneObject* panel = outOfCash.get()) panel->SetActive(true);
}

void HintScreen::WatchRewardedVideo10Cash() {
  AdsManager::RequestRewardedVideo(RewardEvents::kCoins);
}

void HintScreen::RewardCash10() {
  AddToBalance(kCurrencyKey, kVideoCoins);
}

}  // namespace hg
