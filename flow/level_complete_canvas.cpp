/*
 * Pays out and shows what a completed level earned, then leaves the scene. The loot total is taken
 * once at creation and afterwards changes only through the double-cash event, joined while the
 * panel is enabled. The scene buttons share one helper, which loads at once or starts a routine
 * that waits for the rewarded video to close.
 */
#include "flow/level_complete_canvas.h"

#include <string_view>

#include "core/audio/sound_source.h"
#include "core/content/scenes.h"
#include "core/physics/collider.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"
#include "flow/level_loot_tally.h"

namespace hg {
namespace {

// Kept apart from the "Gem" balance: pickups at the trigger volume count here, while the fixed
// five go to the balance.
constexpr std::string_view kGemCountKey = "GemCount";
constexpr int kGemsWhenShown = 5;

void ShowNumber(const Ref<Text>& text, std::string_view prefix, int32_t value) {
  if (Text* t = text.get()) t->text = PrefixedText(prefix, value);
}

}  // namespace

void LevelCompleteCanvas::OnCreate() {
  // Read when first shown as well: a trigger contact may come before the first frame, and it
  // must add to the stored count rather than replace it.
  GemCount = PrefsStore::Global().GetInt(kGemCountKey);
  totalCashSum = LevelLootTally::GoldGainedThisLevel();
  ShowNumber(totalCash, "", totalCashSum);
}

void LevelCompleteCanvas::OnEnabled() {
  AdsManager::RewardDoubleCash().Join(this, &LevelCompleteCanvas::DoubleXCash);
}

void LevelCompleteCanvas::OnDisabled() {
  AdsManager::RewardDoubleCash().Leave(this, &LevelCompleteCanvas::DoubleXCash);
}

void LevelCompleteCanvas::OnFirstFrame() {
  // A contact before this frame has already stored its new count, so reading the key again loses
  // nothing.
  GemCount = PrefsStore::Global().GetInt(kGemCountKey);
  AddToBalance(kGemKey, kGemsWhenShown);
  engine().set_timeScale(1);
}

void LevelCompleteCanvas::OnVolumeEnter(Collider& other) {
  if (!other.sceneObject().HasTag("Player")) return;
  GemCount = SaturatedBalance(GemCount, GemToAdd);
  PrefsStore::Global().SetInt(kGemCountKey, GemCount);
  ShowNumber(GemText, "Gem: ", GemCount);
  if (SoundSource* sound = sceneObject().Find<SoundSource>()) sound->Play();
}

void LevelCompleteCanvas::TotalCash() {
  AddToBalance(kGemKey, kGemsWhenShown);
}

void LevelCompleteCanvas::DoubleXCash() {
  // Adding the sum to itself doubles it, held to the 32-bit range. With 300 gathered, the first
  // video shows 600 and pays 600; a second one shows 1200 and pays 1200.
  totalCashSum = SaturatedBalance(totalCashSum, totalCashSum);
  ShowNumber(totalCash, "", totalCashSum);
  AddToBalance(kCurrencyKey, totalCashSum);
}

void LevelCompleteCanvas::On2xRewardedVideo() {
  AdsManager::RequestRewardedVideo(RewardEvents::kDoubleCash);
}

void LevelCompleteCanvas::OnMainMenu() {
  LoadAfterVideo("MainMenu");
}

void LevelCompleteCanvas::OnNextLevel() {
  LoadAfterVideo("LevelSelection");
}

void LevelCompleteCanvas::OnRestart() {
  LoadAfterVideo("LevelSelection");
}

void LevelCompleteCanvas::LoadAfterVideo(const char* scene) {
  if (!AdsManager::RewardedVideoOnScreen()) {
    Scenes::LoadScene(scene);
    return;
  }
  StopRoutines();  // the last button pressed under the video decides
  StartRoutine(LoadWhenVideoClosed(scene));
}

// The name is held as a bare pointer during the wait, so it must outlive the routine, as the
// string literals passed by the buttons do.
Routine LevelCompleteCanvas::LoadWhenVideoClosed(const char* scene) {
  co_await WaitUntil{[] { return !AdsManager::RewardedVideoOnScreen(); }};
  Scenes::LoadScene(scene);
}

}  // namespace hg
