/*
 * Describes the advertising, analytics, level-complete and reward components to the type registry,
 * so content can set them up and wiring can call them. The kinds meet at run time through rewarded
 * videos and stored balances: a screen asks for a video, and a separate operation pays the reward.
 * RegisterFlowRewardKinds runs each group on the registry passed in, and nothing here creates a
 * component or starts a service.
 */
#include "core/ui/font.h"
#include "core/ui/gui.h"
#include "core/ui/text.h"
#include "flow/ads_manager.h"
#include "flow/analytics_event.h"
#include "flow/analytics_initializer.h"
#include "flow/daily_reward_integration.h"
#include "flow/flow_kinds.h"
#include "flow/free_coins_offer.h"
#include "flow/level_complete_canvas.h"
#include "flow/level_loot_tally.h"
#include "flow/watch_video_for_reward.h"

namespace hg {

// Holds two registrations, because the manager has a member of type GuiStyle and the registry
// needs a record to describe what is inside it.
struct AdsManagerRegistration {
  static void Register(TypeRegistry& r) {
    using A = AdsManager;
    // The error box's style is a field of the manager; its record names the box's settings.
    r.Record<GuiStyle>("GuiStyle")
        .Doc("How an immediate-mode box looks.")
        .Field("fontSize", &GuiStyle::fontSize)
        .Field("alignment", &GuiStyle::alignment)
        .Field("font", &GuiStyle::font)
        .Field("textColor", &GuiStyle::textColor)
        .Field("background", &GuiStyle::background);
    // SceneNameField applies to the field just before it, nextScntoLoad, so the two must stay
    // together. The error flag, its style and the reward type go in through State, apart from the
    // addresses and objects that content supplies.
    r.Component<A>("AdsManager")
        .Doc("The game's side of advertising.")
        .Field("bundleIdentifierAndroid", &A::bundleIdentifierAndroid)
        .Field("moreGamesPlayAndroid", &A::moreGamesPlayAndroid)
        .Field("moreGamesIOS", &A::moreGamesIOS)
        .Field("rateusIOS", &A::rateusIOS)
        .Field("privacyPolicy", &A::privacyPolicy)
        .State("rewardType", &A::rewardType)
        .Field("userConsentDialog", &A::userConsentDialog)
        .State("showError", &A::showError)
        .State("currentStyle", &A::currentStyle)
        .Field("nextScntoLoad", &A::nextScntoLoad)
        .SceneNameField()
        .Field("analyticsObj", &A::analyticsObj)
        // The consent step runs before the first frame and may be run again by wiring.
        .Op("OnFirstFrame", &A::OnFirstFrame)
        .Op("ConsentYes", &A::ConsentYes)
        .Op("ConsentNo", &A::ConsentNo)
        .Op("PrivacyPolicy", &A::PrivacyPolicy)
        .Op("OnSelectSceneToLoad", &A::OnSelectSceneToLoad)
        .Op("LoadNextScn", &A::LoadNextScn)
        .Op("RewardedVideoAds", &A::RewardedVideoAds)
        .Op("OnVideoReward", &A::OnVideoReward)
        .Op("OnMoreGames", &A::OnMoreGames)
        .Op("OnRateUs", &A::OnRateUs);
  }
};

struct AnalyticsInitializerRegistration {
  static void Register(TypeRegistry& r) {
    // The operations with a parameter take three arguments: code reaches them, wiring does not.
    r.Component<AnalyticsInitializer>("AnalyticsInitializer")
        .Doc(
            "Starts the analytics service once per process and offers its event operations to "
            "wiring.")
        .Op("LogEvent", &AnalyticsInitializer::LogEvent);
    // Content sets only the event name. There is no operation to call, so wiring sends the event
    // by enabling the object, and enabling it again sends it again.
    r.Component<AnalyticsEvent>("AnalyticsEvent")
        .Doc("Sends one named analytics event each time its object is enabled.")
        .Field("eventName", &AnalyticsEvent::eventName);
  }
};

struct LevelCompleteCanvasRegistration {
  static void Register(TypeRegistry& r) {
    using L = LevelCompleteCanvas;
    // The text elements are Fields that the scene has to supply, while the sums shown in them are
    // State.
    r.Component<L>("LevelCompleteCanvas")
        .Doc("The level-complete panel of a level scene.")
        .Field("GemToAdd", &L::GemToAdd)
        .Field("GemText", &L::GemText)
        .State("GemCount", &L::GemCount)
        .Field("levelCashTxt", &L::levelCashTxt)
        .Field("EarnedCashTxt", &L::EarnedCashTxt)
        .Field("totalCash", &L::totalCash)
        .State("levelCash", &L::levelCash)
        .State("EarnedCash", &L::EarnedCash)
        .State("totalCashSum", &L::totalCashSum)
        .Op("TotalCash", &L::TotalCash)
        .Op("DoubleXCash", &L::DoubleXCash)
        .Op("On2xRewardedVideo", &L::On2xRewardedVideo)
        .Op("OnMainMenu", &L::OnMainMenu)
        .Op("OnNextLevel", &L::OnNextLevel)
        .Op("OnRestart", &L::OnRestart);
    // Takes no settings, so a level scene only has to contain it. If "Gold" stands at 120 when the
    // level starts and at 150 when it ends, 30 was gathered, whichever code added it.
    r.Component<LevelLootTally>("LevelLootTally")
        .Doc(
            "Remembers the loot money (\"Gold\") the player held when the level started, so the "
            "level's end can tell how much loot money was gathered in this level, whoever added "
            "it.");
  }
};

namespace {

void RegisterRewardScreens(TypeRegistry& r) {
  // RewardAmount is a field, so each screen can pay its own sum, set in content.
  r.Component<WatchVideoForReward>("WatchVideoForReward")
      .Doc("A screen that pays loot money for a watched rewarded video.")
      .Field("RewardAmount", &WatchVideoForReward::RewardAmount)
      .Op("WatchVideo", &WatchVideoForReward::WatchVideo)
      .Op("GetCoinsReward", &WatchVideoForReward::GetCoinsReward);
  // Has no amount field: the payment is the constant kCoins, 50, so changing it means changing
  // code.
  r.Component<FreeCoinsOffer>("FreeCoinsOffer")
      .Doc("The free-coins offer of the menus' coin panel.")
      .Op("WatchRewardedVideoforCoins", &FreeCoinsOffer::WatchRewardedVideoforCoins)
      .Op("RewardCoins100", &FreeCoinsOffer::RewardCoins100);
  // The two prize kinds share the operation name OnClaimPrize but pay into different keys,
  // "Currency" here and "MY_REWARD_KEY" below. Swapping one component for the other keeps the
  // wiring's operation name valid yet moves the prizes to another balance.
  r.Component<IntegrationDailyRewards>("IntegrationDailyRewards")
      .Doc("Daily prizes go to \"Currency\".")
      .Op("OnClaimPrize", &IntegrationDailyRewards::OnClaimPrize);
  r.Component<IntegrationTimedRewards>("IntegrationTimedRewards")
      .Doc("Timed prizes go to \"MY_REWARD_KEY\".")
      .Op("OnClaimPrize", &IntegrationTimedRewards::OnClaimPrize);
}

}  // namespace

// The single entry point for these groups; a kind left out of the calls below stays unknown to the
// registry.
void RegisterFlowRewardKinds(TypeRegistry& registry) {
  AdsManagerRegistration::Register(registry);
  RegisterRewardScreens(registry);
  AnalyticsInitializerRegistration::Register(registry);
  LevelCompleteCanvasRegistration::Register(registry);
}

}  // namespace hg
