/*
 * Describes the level, menu, mode, loading and link components to the type registry, so that scene
 * data can name them and their members. Each chain opens a kind under a text name, then pairs
 * strings with C++ member pointers. The strings stand apart from the C++ names: renaming a member
 * leaves its string alone, while editing a string changes the name that data must use. Three
 * components are registered by structs, the others here by functions in the unnamed namespace, and
 * RegisterFlowPlayKinds calls them in turn.
 */
#include "core/services/first_person_body.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "flow/flow_kinds.h"
#include "flow/game_links.h"
#include "flow/game_manager.h"
#include "flow/game_play_canvas.h"
#include "flow/level_complete_trigger.h"
#include "flow/level_fail_canvas.h"
#include "flow/level_manager.h"
#include "flow/level_selection.h"
#include "flow/loading_manager.h"
#include "flow/main_menu_manager.h"
#include "flow/mode_manager.h"
#include "flow/mode_setting.h"
#include "flow/progress_tracker.h"
#include "flow/scene_loaders.h"
#include "flow/set_scroll.h"
#include "flow/social_buttons.h"
#include "flow/swipe_menu.h"

namespace hg {

// Reaches the operations the manager calls by name or as callbacks, which stay private.
struct GameManagerRegistration {
  // The struct sits directly in hg so that a friend declaration in the manager's class can name
  // it; moved into the unnamed namespace it would be a different type, without access to the
  // private members.
  static void Register(TypeRegistry& r) {
    using G = GameManager;
    // Some of these operations are called by name, so a string changed here must change at those
    // calls too. An Op takes a member's address: adding an overload of, say, LateCallInt would
    // make that address ambiguous until a cast picks one. SceneNameArg marks the entry just before
    // it, here OnSelectSceneToLoad, so keep the two together when adding lines.
    r.Component<G>("GameManager")
        .Doc("The manager of the level in play.")
        .Field("levelPref", &G::levelPref)
        .Field("isFriendRescue", &G::isFriendRescue)
        .Field("levelPref_Friend", &G::levelPref_Friend)
        .Field("levelPref_Sister", &G::levelPref_Sister)
        .Field("onStartEvnt", &G::onStartEvnt)
        .Field("gameplayCanvas", &G::gameplayCanvas)
        .Field("gameComplete", &G::gameComplete)
        .Field("gameOver", &G::gameOver)
        .Field("gamePause", &G::gamePause)
        .Field("gameRevive", &G::gameRevive)
        .Field("player", &G::player)
        .State("selectedPlayerIndex", &G::selectedPlayerIndex)
        .State("gameStarted", &G::gameStarted)
        .State("paused", &G::paused)
        .Field("missionStat", &G::missionStat)
        .Field("currentLevel", &G::currentLevel)
        .State("filler", &G::filler)
        .State("once", &G::once)
        .Field("useSplash", &G::useSplash)
        .Op("OnLevelFail", &G::OnLevelFail)
        .Op("OnGameOver", &G::OnGameOver)
        .Op("PlayerRevive", &G::PlayerRevive)
        .Op("InterstitialClosed", &G::InterstitialClosed)
        .Op("OnMainMenu", &G::OnMainMenu)
        .Op("OnSelectSceneToLoad", &G::OnSelectSceneToLoad)
        .SceneNameArg()
        .Op("OnNextMission", &G::OnNextMission)
        .Op("OnLevelComplete", &G::OnLevelComplete)
        .Op("LateCallInt", &G::LateCallInt)
        .Op("LevelIncrement", &G::LevelIncrement)
        .Op("NextStage", &G::NextStage)
        .Op("OnPausedScrn", &G::OnPausedScrn)
        .Op("OnResumeScreen", &G::OnResumeScreen)
        .Op("OnMissionStBtn", &G::OnMissionStBtn)
        .Op("OnPlayer", &G::OnPlayer)
        .Op("LateCallLevelCmplt", &G::LateCallLevelCmplt)
        .Op("PlayerDrag", &G::PlayerDrag)
        .Op("Scn_1_Compelete", &G::Scn_1_Compelete)
        .Op("SetPlayerHealth", &G::SetPlayerHealth)
        .Op("SetPlayerDamageAmount", &G::SetPlayerDamageAmount);
  }
};

struct MainMenuManagerRegistration {
  // `async` (a background-load handle) has no scene-data form and is not listed.
  static void Register(TypeRegistry& r) {
    using M = MainMenuManager;
    // OnNewGameBtn and SelectScene each carry a SceneNameArg; an entry inserted between one of
    // them and its mark would take the mark instead. LateCallInt is listed by GameManager as well:
    // each kind has its own list, so operation names may repeat.
    r.Component<M>("MainMenuManager")
        .Doc("The main menu.")
        .Field("playBtnMenu", &M::playBtnMenu)
        .Field("currency", &M::currency)
        .Field("levelNum", &M::levelNum)
        .Field("mainMenuObj", &M::mainMenuObj)
        .Field("LoadingObj", &M::LoadingObj)
        .Op("OnPlayBtn", &M::OnPlayBtn)
        .Op("LateCallInt", &M::LateCallInt)
        .Op("OnLoadScene", &M::OnLoadScene)
        .Op("OnRateUsBtn", &M::OnRateUsBtn)
        .Op("OnMoreGamesBtn", &M::OnMoreGamesBtn)
        .Op("OnNewGameBtn", &M::OnNewGameBtn)
        .SceneNameArg()
        .Op("SelectMode", &M::SelectMode)
        .Op("SelectScene", &M::SelectScene)
        .SceneNameArg()
        .Op("OnCloseBtn", &M::OnCloseBtn)
        .Op("BonusReward", &M::BonusReward);
  }
};

// Kept as a struct in hg like the two above, which lets a friend declaration reach it.
struct LoadingManagerRegistration {
  static void Register(TypeRegistry& r) {
    using L = LoadingManager;
    // The scene name mark belongs to the operation's argument, not to SceneToLoad, which is listed
    // as State without a mark.
    r.Component<L>("LoadingManager")
        .Doc("The loading screen.")
        .Field("OnstartEvent", &L::OnstartEvent)
        .Field("OnEnableEvent", &L::OnEnableEvent)
        .Field("loadingText", &L::loadingText)
        .Field("filler", &L::filler)
        .State("SceneToLoad", &L::SceneToLoad)
        .Op("OnLoadEnvScene", &L::OnLoadEnvScene)
        .Op("OnSelectSceneToLoad", &L::OnSelectSceneToLoad)
        .SceneNameArg()
        .Op("ShowInterstitialAd", &L::ShowInterstitialAd);
  }
};

namespace {

// Plain functions like this one are not registration structs with friend access, so the members
// they list have to be public; a private one would need a struct as above.
void RegisterLevelPanels(TypeRegistry& r) {
  using P = GamePlayCanvas;
  r.Component<P>("GamePlayCanvas")
      .Doc("The in-play HUD.")
      .Field("pausePanel", &P::pausePanel)
      .Field("sortOrderCanvas", &P::sortOrderCanvas)
      .Op("MissionStart", &P::MissionStart)
      .Op("OnPauseBtn", &P::OnPauseBtn)
      .Op("OnResumeScrn", &P::OnResumeScrn)
      .Op("OnMainMenu", &P::OnMainMenu)
      .Op("Ongame", &P::Ongame)
      .Op("OnRestart", &P::OnRestart);
  using F = LevelFailCanvas;
  // OnMainMenu and OnRestart repeat names from the HUD kind but point to this class's own methods.
  r.Component<F>("LevelFailCanvas")
      .Doc("The buttons of the game-over panel.")
      .Op("OnMainMenu", &F::OnMainMenu)
      .Op("OnRestart", &F::OnRestart)
      .Op("LoadNextScn", &F::LoadNextScn)
      .SceneNameArg();
}

void RegisterLevelParts(TypeRegistry& r) {
  // Wiring can also complete the level through OnlevelComplete; leveltrigger below lists no
  // operation and depends on its trigger entry alone.
  r.Component<LevelComplete>("LevelComplete")
      .Doc("Trigger volumes that complete the level when an object of a given tag walks in.")
      .Field("tag", &LevelComplete::tag)
      .Op("OnlevelComplete", &LevelComplete::OnlevelComplete);
  // The tag is named playerTag here and tag in LevelComplete, so data written for one kind does
  // not fit the other.
  r.Component<leveltrigger>("leveltrigger")
      .Doc(
          "Completes the level on the first matching entry, then hides its own object (so it fires "
          "once).")
      .Field("playerTag", &leveltrigger::playerTag);
  using M = LevelManager;
  r.Component<M>("LevelManager")
      .Doc("Shows the level contents of the chosen game mode.")
      .Field("FriendRescue", &M::FriendRescue)
      .Field("SisterRescue", &M::SisterRescue)
      .Field("familyRescue", &M::familyRescue)
      .Field("testMode", &M::testMode);
  using T = ProgressTracker;
  // Here once is a Field, while GameManager lists its own once as State; the two flags are
  // unrelated members.
  r.Component<T>("ProgressTracker")
      .Doc("A progress bar that fills with the shared trigger count and fires an event at 100 %.")
      .Field("total", &T::total)
      .Field("obtain", &T::obtain)
      .Field("percentage", &T::percentage)
      .Field("filler", &T::filler)
      .Field("percentageTxt", &T::percentageTxt)
      .Field("once", &T::once)
      .Field("OnProgressCompleteEvent", &T::OnProgressCompleteEvent);
}

void RegisterModes(TypeRegistry& r) {
  using M = ModeManager;
  // There is no field for the mode: a button picks it by the operation it is wired to.
  r.Component<M>("ModeManager")
      .Doc("The mode buttons of the level selection.")
      .Op("OnEasyMode", &M::OnEasyMode)
      .Op("OnDifficultMode", &M::OnDifficultMode)
      .Op("OnGhostMode", &M::OnGhostMode);
  r.Component<ModeSetting>("ModeSetting")
      .Doc("The ghost mode's effect on the player.")
      .Field("myPlayer", &ModeSetting::myPlayer);
}

void RegisterLevelSelection(TypeRegistry& r) {
  using S = LevelSelection;
  // Among these entries childs alone is State; the others before the operations are Fields.
  r.Component<S>("LevelSelection")
      .Doc("The level selection.")
      .Field("playBtn", &S::playBtn)
      .Field("levelNum", &S::levelNum)
      .State("childs", &S::childs)
      .Field("levelIndex", &S::levelIndex)
      .Field("prison", &S::prison)
      .Field("earthStation", &S::earthStation)
      .Field("moonStation", &S::moonStation)
      .Field("marsStation", &S::marsStation)
      .Field("unlockCounter", &S::unlockCounter)
      .Field("unlockBtn", &S::unlockBtn)
      .Field("unlockCounterTxt", &S::unlockCounterTxt)
      .Op("PositiveIndex", &S::PositiveIndex)
      .Op("NegativeIndex", &S::NegativeIndex)
      .Op("SelectScene", &S::SelectScene)
      .Op("OnBackBtn", &S::OnBackBtn)
      .Op("ShowUnlockVideoBtn", &S::ShowUnlockVideoBtn)
      .Op("WatchUnlockVideoAd", &S::WatchUnlockVideoAd)
      .Op("GetRewardUnlock", &S::GetRewardUnlock);
}

void RegisterSceneLoaders(TypeRegistry& r) {
  using M = MySceneManager;
  // The scene name comes from data, so the mark is SceneNameField, placed right after scenToLoad,
  // and the operations carry none. The switchscene kind below is the reverse: it has no field, and
  // the name arrives as the operation's argument.
  r.Component<M>("MySceneManager")
      .Doc("Loads the scene named in its data.")
      .Field("scenToLoad", &M::scenToLoad)
      .SceneNameField()
      .Op("OnSelectSceneToLoad", &M::OnSelectSceneToLoad)
      .Op("LoadScenAfter", &M::LoadScenAfter);
  r.Component<switchscene>("switchscene")
      .Doc("Loads the scene its wiring names.")
      .Op("selectScn", &switchscene::selectScn)
      .SceneNameArg();
}

void RegisterLinksAndScrolling(TypeRegistry& r) {
  // Each name is tied to an explicit number, so reordering the list changes no value: "instaGram"
  // stays 2 wherever it stands. The numbers have to agree with the C++ enumeration.
  r.Enum<socialButtons>("socialButtons",
                        {{"facebook", 0}, {"youTube", 1}, {"instaGram", 2}, {"privacyPolicy", 3}});
  // The button's data says which link it opens and holds no address, whereas Crosspromotion below
  // carries its own promoLink.
  r.Component<SocialButton>("SocialButton")
      .Doc(
          "The addresses are the game's link settings (\"GameLinks\"), opened through the link "
          "service.")
      .Field("_socialButtons", &SocialButton::_socialButtons)
      .Op("OnClick", &SocialButton::OnClick);
  r.Component<Crosspromotion>("Crosspromotion")
      .Doc("Menu buttons that open outside links.")
      .Field("promoLink", &Crosspromotion::promoLink)
      .Op("OnCrossPromolink", &Crosspromotion::OnCrossPromolink);
  using W = swipe_menu;
  r.Component<W>("swipe_menu")
      .Doc("Keeps a scrolling level list at the region of the newest unlocked level.")
      .Field("scrollbar", &W::scrollbar)
      .Field("levelParent", &W::levelParent)
      .State("scroll_pos", &W::scroll_pos)
      .State("pos", &W::pos);
  // No fields or operations are listed, so scene data can place this kind but finds no member
  // listed here to set or call.
  r.Component<SetScroll>("SetScroll")
      .Doc("Moves a level list's content panel to the region of the newest unlocked level.");
  // The link settings that SocialButton reads are registered beside it, which keeps the button and
  // its addresses together.
  RegisterGameLinks(r);
}

}  // namespace

// RegisterFlowKinds calls this last, inside its "flow" folder scope; called on its own, it would
// register these kinds outside that scope. A new helper above registers nothing until it is called
// from here.
void RegisterFlowPlayKinds(TypeRegistry& registry) {
  GameManagerRegistration::Register(registry);
  RegisterLevelPanels(registry);
  RegisterLevelParts(registry);
  MainMenuManagerRegistration::Register(registry);
  RegisterModes(registry);
  RegisterLevelSelection(registry);
  LoadingManagerRegistration::Register(registry);
  RegisterSceneLoaders(registry);
  RegisterLinksAndScrolling(registry);
}

}  // namespace hg
