#include "flow/ads_manager.h"

#include <string>
#include <utility>

#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/services/link_opener.h"
#include "core/util/number_text.h"

namespace hg {
namespace {

constexpr int kFirstSceneIndex = 0;

GuiStyle ErrorBoxStyle() {
  GuiStyle style;  // the platform's default box, with a larger centred text
  style.fontSize = 40;
  style.alignment = TextAlign::MiddleCenter;
  return style;
}

ClassEvent<>& VideoClosedEvent() {
  static ClassEvent<>* event = new ClassEvent<>();  // process lifetime, like the reward events
  return *event;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

bool AdsManager::RequestRewardedVideo(int kind) {
  AdsManager* manager = instance.get();
  if (manager == nullptr) {
    Log::Warning("No AdsManager: the rewarded video of kind " + std::to_string(kind) +
                 " was not requested");
    return false;
  }
  manager->RewardedVideoAds(kind);
  return true;
}

void AdsManager::RequestInterstitial() {
  AdService::Global().ShowInterstitial();
}

void AdsManager::RequestInterstitial(InterstitialClosed on_closed) {
  AdService::Global().ShowInterstitial(std::move(on_closed));
}

void AdsManager::RequestInterstitialFrom(int network) {
  AdService::Global().ShowInterstitialFrom(network);
}

bool AdsManager::RewardedVideoOnScreen() {
  const AdsManager* manager = instance.get();
  return manager != nullptr && manager->videos_on_screen_ > 0;
}

ClassEvent<>& AdsManager::OnRewardedVideoClosed() {
  return VideoClosedEvent();
}

void AdsManager::OnCreate() {
  sceneObject().KeepAcrossScenes();
  if (!ClaimInstance(instance, *this, InstanceRule::FirstWins)) {
    // The first scene entered again brings its own manager: the live one takes the visit over,
    // or nothing would arrange the move on.
    if (engine().activeSceneBuildIndex() == kFirstSceneIndex) instance->EnterFirstSceneAgain();
    engine().Destroy(sceneObject());
    return;
  }
  currentStyle = ErrorBoxStyle();
  // Screens of the platform services (the timed-reward screen) ask for videos through here.
  RewardEvents::SetRequester([](int kind) { RequestRewardedVideo(kind); });
}

void AdsManager::OnFirstFrame() {
  if (instance.get() != this) return;  // a removed duplicate settles nothing
  AdService& ads = AdService::Global();
  if (ads.IsUserConsentSet()) {
    // The answer of an earlier run stands; the service is started in every run.
    ads.Initialize();
    ArrangeNextScene();
    ShowAnalytics();
    return;
  }
  SetShown(userConsentDialog, true);
  engine().set_timeScale(0);
}

void AdsManager::OnFrame() {
  if (!showError) return;
  const double now = engine().time().realNow;
  if (error_since_ < 0) error_since_ = now;
  if (now - error_since_ >= kErrorSeconds) {
    showError = false;
    error_since_ = -1;
    return;
  }
  const Vec2 screen = engine().input().screenSize();
  const Rect box{screen.x / 2 - 200, screen.y / 2 - 200, 400, 150};
  Gui::Box(box, kErrorText, currentStyle);
}

void AdsManager::OnDestroyed() {
  if (instance.get() != this) return;
  ReleaseInstance(instance, *this);
  RewardEvents::SetRequester(nullptr);
}

void AdsManager::ConsentYes() {
  AnswerConsent(true);
}

void AdsManager::ConsentNo() {
  AnswerConsent(false);
}

void AdsManager::AnswerConsent(bool consent) {
  AdService& ads = AdService::Global();
  ads.SetUserConsent(consent);
  ads.Initialize();
  SetShown(userConsentDialog, false);
  engine().set_timeScale(1);
  ArrangeNextScene();
  ShowAnalytics();
}

void AdsManager::PrivacyPolicy() {
  LinkOpener& links = LinkOpener::Global();
  links.OpenLink(privacyPolicy.empty() ? links.settings().privacyPolicy : privacyPolicy);
}

void AdsManager::OnSelectSceneToLoad() {
  ArrangeNextScene();
  ShowAnalytics();
}

void AdsManager::ArrangeNextScene() {
  // One pending move: a second answer or wiring call must not load the next scene twice.
  CancelCalls("LoadNextScn");
  arranged_in_ = engine().activeSceneName();
  CallLater("LoadNextScn", kNextSceneDelay);
}

void AdsManager::ShowAnalytics() {
  SetShown(analyticsObj, true);
}

void AdsManager::EnterFirstSceneAgain() {
  OnFirstFrame();
}

void AdsManager::LoadNextScn() {
  // The manager outlives scenes, and so does its delayed call: a move arranged in a scene the
  // player has already left would pull them out of wherever they are now.
  if (engine().activeSceneName() != arranged_in_) return;
  Scenes::LoadScene(nextScntoLoad);
}

void AdsManager::RewardedVideoAds(int type) {
  rewardType = type;
  Ref<AdsManager> self(this);
  const bool taken =
      AdService::Global().ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (AdsManager* manager = self.get()) manager->CompleteMethod(completed, advertiser);
      });
  if (!taken) {
    // Nothing to show: the player hears why instead of waiting for a video that never comes.
    Log::Info("No rewarded video to show");
    ShowErrorBox();
    return;
  }
  ++videos_on_screen_;
}

void AdsManager::CompleteMethod(bool completed, std::string advertiser) {
  Log::Info("Closed rewarded from: " + advertiser + " -> Completed " +
            std::string(BoolText(completed)));
  if (videos_on_screen_ > 0) --videos_on_screen_;
  if (completed) OnVideoReward();
  OnRewardedVideoClosed().Fire();
}

void AdsManager::OnVideoReward() {
  RewardEvents::Raise(rewardType);
}

void AdsManager::OnMoreGames() {
  LinkOpener& links = LinkOpener::Global();
  links.OpenLink(moreGamesPlayAndroid.empty() ? links.settings().moreGames : moreGamesPlayAndroid);
}

void AdsManager::OnRateUs() {
  if (bundleIdentifierAndroid.empty()) {
    Log::Warning("AdsManager: no store identifier is set; the store page is not opened");
    return;
  }
  LinkOpener::Global().OpenStorePage(bundleIdentifierAndroid);
}

void AdsManager::ShowErrorBox() {
  showError = true;
  error_since_ = -1;  // the 2 s count from the next draw
}

}  // namespace hg
