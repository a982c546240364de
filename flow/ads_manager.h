#pragma once
// The game's side of advertising: the consent step of the first scene, the move on from it,
// interstitial and rewarded-video requests, and the class-wide reward events that completed
// videos raise by reward kind.

#include <cstdint>
#include <string>

#include "core/events/class_event.h"
#include "core/scene/game_component.h"
#include "core/services/ad_service.h"
#include "core/services/reward_events.h"
#include "core/ui/gui.h"

namespace hg {

struct AdsManagerRegistration;

/// Lives from the first scene to the end of the process (its object survives scene changes);
/// the first live one wins and a later one removes its own object at creation. A later one
/// created in the scene at build index 0 (the first scene entered again) first hands the visit
/// to the live manager, which runs its consent step again, so the first scene moves on after
/// its delay on every visit.
///
/// Reward kinds: 1 life, 2 double cash, 3 coins, 4 unlock, 5 random reward. A completed video
/// raises the event of the kind stored by the last request; every listener joined at that
/// moment gives its reward. A second request before the first video closes replaces the stored
/// kind, so both videos reward the later kind.
///
/// A rewarded video the ad service cannot show (no fill) shows the error box "Video Not
/// Avaiable!\n Try again later" for 2 seconds of real time instead of nothing.
class AdsManager : public GameComponent {
 public:
  /// Seconds of scaled time from a settled consent to the load of `nextScntoLoad`.
  static constexpr float kNextSceneDelay = 5;
  /// Real seconds the error box stays after it is first drawn.
  static constexpr float kErrorSeconds = 2;
  /// The error box's text, exactly as the player sees it.
  static constexpr const char* kErrorText = "Video Not Avaiable!\n Try again later";

  /// The live manager; absent before the first one exists.
  static inline Ref<AdsManager> instance;

  /// The game's store identifier; the rate-us link is the store page prefix (a link setting)
  /// followed by it. Empty: the rate-us button opens nothing (warning).
  std::string bundleIdentifierAndroid;
  /// The maker's page of other games. Empty: the link settings' more-games page.
  std::string moreGamesPlayAndroid;
  /// Held for the scene; nothing uses it.
  std::string moreGamesIOS;
  /// Held for the scene; nothing uses it.
  std::string rateusIOS;
  /// The privacy-policy page the consent dialog's button opens. Empty: the link settings'
  /// privacy page.
  std::string privacyPolicy;
  /// The consent dialog with its two answer buttons and the privacy-policy button.
  Ref<SceneObject> userConsentDialog;
  /// Name of the scene that follows the first scene (a name of the build list; the game's
  /// first scene names "MainMenu").
  std::string nextScntoLoad;
  /// Shown once consent is settled (holds the analytics start).
  Ref<SceneObject> analyticsObj;

  // --- Class-wide reward events (live for the process) ---
  static ClassEvent<>& RewardLife() { return RewardEvents::RewardLife(); }
  static ClassEvent<>& RewardDoubleCash() { return RewardEvents::RewardDoubleCash(); }
  static ClassEvent<>& RewardCoins() { return RewardEvents::RewardCoins(); }
  static ClassEvent<>& RewardUnlock() { return RewardEvents::RewardUnlock(); }
  static ClassEvent<>& RandomReward() { return RewardEvents::RandomReward(); }
  /// Joins `fn` of `self` to the event of `kind` (1..5; others join nothing).
  template <class T>
  static void JoinReward(int kind, T* self, void (T::*fn)()) {
    if (ClassEvent<>* event = RewardEvents::ForKind(kind)) event->Join(self, fn);
  }
  /// Removes one matching join from the event of `kind`.
  template <class T>
  static void LeaveReward(int kind, T* self, void (T::*fn)()) {
    if (ClassEvent<>* event = RewardEvents::ForKind(kind)) event->Leave(self, fn);
  }

  // --- Class-wide requests (safe without a live manager) ---
  /// `RewardedVideoAds(kind)` on the live manager. Without one the request is dropped with a
  /// warning and false is returned.
  static bool RequestRewardedVideo(int kind);
  /// Interstitials go straight to the ad service; nothing waits for them.
  static void RequestInterstitial();
  static void RequestInterstitial(InterstitialClosed on_closed);
  /// From the ad service's network `network` (0 is its first), no callback.
  static void RequestInterstitialFrom(int network);

  /// True while a rewarded video requested through the manager has not closed yet (its
  /// completion callback has not run). A scene move that would drop the requesting screen
  /// (the level completion's move to "LevelSelection") waits while this holds.
  static bool RewardedVideoOnScreen();
  /// Raised after each rewarded video requested through the manager has closed and its
  /// reward, if any, has been given.
  static ClassEvent<>& OnRewardedVideoClosed();

  // --- Hooks ---
  /// Survive scene changes; keep the first instance (a later one removes its object).
  void OnCreate() override;
  /// The consent step (also an operation wiring may run again): consent already set → the
  /// ad service is initialised, `analyticsObj` shown and `LoadNextScn` arranged after 5 s of
  /// scaled time; otherwise `userConsentDialog` is shown and the time scale set to 0.
  void OnFirstFrame() override;
  /// Draws the error box while `showError` is set.
  void OnFrame() override;
  void OnDestroyed() override;

  // --- Operations for wiring ---
  /// Consent given: stored, ad service initialised, dialog hidden, time scale 1, the next
  /// scene after 5 s, `analyticsObj` shown.
  void ConsentYes();
  /// The same with consent refused.
  void ConsentNo();
  /// Opens `privacyPolicy` through the link service.
  void PrivacyPolicy();
  /// `LoadNextScn` after 5 s of scaled time; `analyticsObj` shown.
  void OnSelectSceneToLoad();
  /// Stores `type` as the reward kind and asks the ad service for a rewarded video. When the
  /// service has nothing to show, the error box appears and no reward follows.
  void RewardedVideoAds(int type);
  /// Raises the event of the stored reward kind; kinds outside 1..5 raise nothing.
  void OnVideoReward();
  /// Opens `moreGamesPlayAndroid`.
  void OnMoreGames();
  /// Opens the store page of the game (store page prefix + `bundleIdentifierAndroid`).
  void OnRateUs();

  /// Reward kind of the last rewarded video requested (0 before the first).
  int32_t lastRewardType() const { return rewardType; }
  /// True while the error box shows.
  bool errorShowing() const { return showError; }

 private:
  friend struct AdsManagerRegistration;

  /// Loads `nextScntoLoad` (by name, from the delayed call).
  void LoadNextScn();
  /// Completion callback of the rewarded videos: logs "Closed rewarded from: <advertiser> ->
  /// Completed True|False" and rewards a completed video.
  void CompleteMethod(bool completed, std::string advertiser);
  void AnswerConsent(bool consent);
  /// Arranges the one pending LoadNextScn (a new arrangement replaces an older one).
  void ArrangeNextScene();
  void ShowAnalytics();
  /// The first scene entered again: its duplicate manager hands the visit over.
  void EnterFirstSceneAgain();
  void ShowErrorBox();

  int32_t rewardType = 0;
  bool showError = false;
  GuiStyle currentStyle;
  /// Rewarded videos requested and not yet closed.
  int32_t videos_on_screen_ = 0;
  /// Real time the error box was first drawn; negative until it is.
  double error_since_ = -1;
  /// The scene in which LoadNextScn was arranged; the load is skipped if the player has left it.
  std::string arranged_in_;
};

}  // namespace hg
