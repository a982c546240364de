/*
 * Runs the main menu: buttons store prefs, open links or load scenes, and OnFrame keeps the coin
 * text in step with the stored balance. Play works through two delayed calls made by name, so
 * LateCallInt and OnLoadScene must keep the names used in OnPlayBtn. The balance itself lives in
 * the prefs; the menu remembers only the value it last displayed.
 */
#include "flow/main_menu_manager.h"

#include "core/audio/listener.h"
#include "core/content/scene_service.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"
#include "flow/flow_play_names.h"
#include "flow/game_links.h"

namespace hg {
namespace {

constexpr float kLoadDelaySeconds = 3;
constexpr float kInterstitialDelaySeconds = 1.5f;
constexpr int kFirstAdNetwork = 0;
constexpr int32_t kBonusBalance = 1000;

}  // namespace

void MainMenuManager::OnCreate() {
  // A second menu stays, but the first keeps the slot.
  ClaimInstance(Instance, *this, InstanceRule::FirstWins);
  // The delays of OnPlayBtn run in scaled time, so a scale of 0 left by an earlier scene would
  // keep play from ever loading.
  engine().set_timeScale(1);
  Listener::set_volume(1);
  Listener::set_pause(false);
}

void MainMenuManager::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

void MainMenuManager::OnFrame() {
  Text* text = currency.get();
  if (text == nullptr) return;
  const int32_t balance = PrefsStore::Global().GetInt(kCurrencyKey);
  // The remembered balance starts empty, so the first frame writes the text even when the balance
  // is 0.
  if (balance == shown_balance_) return;
  shown_balance_ = balance;
  text->text = FixedText(balance);
}

void MainMenuManager::OnPlayBtn() {
  CallLater("OnLoadScene", kLoadDelaySeconds);
  // Falls due at 1.5 seconds, half way to the scene load at 3, so the request goes out while the
  // menu is still up.
  CallLater("LateCallInt", kInterstitialDelaySeconds);
}

void MainMenuManager::LateCallInt() {
  AdsManager::RequestInterstitialFrom(kFirstAdNetwork);
}

void MainMenuManager::OnLoadScene() {
  Scenes::LoadScene(play_scenes::kLevelSelection);
}

void MainMenuManager::OnRateUsBtn() {
  const AdsManager* ads = AdsManager::instance.get();
  if (ads == nullptr) {
    Log::Warning("MainMenuManager: no AdsManager: the game's store page is not known");
    return;
  }
  OpenGameLink(CurrentGameLinks().storePagePrefix + ads->bundleIdentifierAndroid);
}

void MainMenuManager::OnMoreGamesBtn() {
  const AdsManager* ads = AdsManager::instance.get();
  OpenGameLink(ads != nullptr ? ads->moreGamesPlayAndroid : CurrentGameLinks().moreGames);
}

void MainMenuManager::OnNewGameBtn(std::string scn) {
  // A name that cannot load must not cost the player the unlocked levels.
  const int index = SceneService::Of(engine()).ResolveName(scn);
  if (index < 0) return;
  // Reset before the load, so the next scene already reads 0 unlocked levels.
  PrefsStore::Global().SetInt(play_keys::kLevelUnlocked, 0);
  Scenes::LoadScene(index);
}

void MainMenuManager::SelectMode(int _modeIndex) {
  // This is not the "Mode" key that LoadingManager reads, so the call alone does not change which
  // level loads.
  PrefsStore::Global().SetInt(play_keys::kSelectedModeIndex, _modeIndex);
}

void MainMenuManager::SelectScene(std::string scn) {
  Scenes::LoadScene(scn);
}

void MainMenuManager::OnCloseBtn() {
  Scenes::Quit();
}

void MainMenuManager::BonusReward() {
  PrefsStore::Global().SetInt(kCurrencyKey, kBonusBalance);
}

}  // namespace hg
