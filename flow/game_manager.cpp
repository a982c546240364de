/*
 * Runs one level from start to end: it restores time and sound, hears of the player's death, shows
 * the pause, game-over and completion panels, and moves on to the next scene. Failure and
 * completion both pass through EndLevel, so the first outcome wins and later ones are ignored.
 * Panels that stop the game set the time scale to 0 and mute the listener, and the way out has to
 * undo both. Delayed steps run as routines or through CallLater, and interstitials are requested
 * through AdsManager.
 */
#include "flow/game_manager.h"

#include <nlohmann/json.hpp>

#include "core/audio/listener.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/physics/rigid_body.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/services/first_person_body.h"
#include "core/ui/text.h"
#include "flow/ads_manager.h"
#include "flow/flow_play_names.h"

namespace hg {
namespace {

constexpr float kStartDelaySeconds = 4;
constexpr float kFailDelaySeconds = 2;
constexpr float kInterstitialAfterPanelSeconds = 1;
constexpr float kNextStageSeconds = 5;
constexpr float kCompleteInterstitialSeconds = 2;
constexpr int32_t kScene1Complete = 5;

void SoundOn() {
  Listener::set_volume(1);
  Listener::set_pause(false);
}

void SoundOff() {
  Listener::set_volume(0);
  Listener::set_pause(true);
}

// An unset reference is logged and skipped, so a missing panel does not stop the steps after it.
void SetShown(const Ref<SceneObject>& object, bool shown, const char* field) {
  if (SceneObject* o = object.get()) {
    o->SetActive(shown);
  } else {
    Log::Error(std::string("GameManager: '") + field + "' is not set");
  }
}

/// Writes a float field of the component of `kind` on `object` through its registered kind, so
/// the level manager needs no link to the player's health code.
void WriteFloatField(SceneObject* object, std::string_view kind, std::string_view field,
                     float value) {
  // The kind and field are looked up by name at run time, so a misspelt name shows up only as the
  // logged error. FindField also reports which kind owns the field, and the cast yields the object
  // as that kind before the value is written.
  GameComponent* c = object == nullptr ? nullptr : object->FindByKind(kind);
  const ComponentKind* owner = nullptr;
  const FieldInfo* info =
      (c == nullptr || c->kind() == nullptr) ? nullptr : c->kind()->FindField(field, &owner);
  if (info == nullptr || owner == nullptr) {
    Log::Error("GameManager: no " + std::string(kind) + " with '" + std::string(field) +
               "' on the player");
    return;
  }
  info->read(owner->cast(*c), nlohmann::json(value), ReadContext{});
}

}  // namespace

void GameManager::OnCreate() {
  if (!ClaimInstance(Instance, *this, InstanceRule::FirstWins)) {
    // The first live manager stays; this one leaves before its first frame (its object stays).
    set_enabled(false);
    engine().Destroy(*this);
    return;
  }
  // Ghost mode switches isFriendRescue on, which makes the next line read levelPref_Friend instead
  // of levelPref. In other modes the flag keeps the value it already had.
  if (PrefsStore::Global().GetInt(play_keys::kMode) == play_modes::kGhost) isFriendRescue = true;
  currentLevel = PrefsStore::Global().GetInt(isFriendRescue ? levelPref_Friend : levelPref);
}

void GameManager::OnFirstFrame() {
  PrefsStore& prefs = PrefsStore::Global();
  onStartEvnt.Fire();
  SoundOn();
  engine().set_timeScale(1);
  once = false;
  if (prefs.GetInt(play_keys::kHelp) != 0) {
    engine().set_timeScale(1);
    SoundOn();
  } else {
    prefs.SetInt(play_keys::kHelp, 1);
    engine().set_timeScale(1);
  }
  onStartEvnt.Fire();
  once = false;
  StartRoutine(StartDelay());
  ConnectBodies();
  // Repeats the search one frame later to catch bodies that did not exist yet during this first
  // frame.
  StartRoutine(ConnectBodiesAgain());
}

void GameManager::ConnectBodies() {
  for (FirstPersonBody* body : engine().FindAll<FirstPersonBody>(true)) {
    // A handler already in place is kept, which also makes the second pass harmless for bodies
    // connected in the first.
    if (body->onDeath) continue;
    // Captures nothing and looks the manager up at the moment of death, so a body that outlives
    // the manager does not call a dead object.
    body->onDeath = [] {
      if (GameManager* manager = Instance.get()) manager->PlayerRevive();
    };
  }
}

Routine GameManager::ConnectBodiesAgain() {
  co_await NextFrame{};
  ConnectBodies();
}

void GameManager::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

Routine GameManager::StartDelay() {
  co_await WaitSeconds{kStartDelaySeconds};
  gameStarted = true;
}

// Returns true for the first caller only. Nothing here clears the flag, so a death after
// completion, or the reverse, has no effect.
bool GameManager::EndLevel() {
  if (level_ended_) return false;
  level_ended_ = true;
  return true;
}

void GameManager::OnLevelFail() {
  OnGameOver(kFailDelaySeconds);
}

void GameManager::PlayerRevive() {
  OnGameOver(kFailDelaySeconds);
}

void GameManager::OnGameOver(float delayTime) {
  if (!EndLevel()) return;
  StartRoutine(GameOverRoutine(delayTime));
}

Routine GameManager::GameOverRoutine(float delayTime) {
  SetShown(gameplayCanvas, false, "gameplayCanvas");
  // Counts real time, as does the wait below. That one runs with the time scale at 0, where a wait
  // in game time would never end.
  co_await WaitRealSeconds{delayTime};
  SetShown(gameOver, true, "gameOver");
  engine().set_timeScale(0);
  SoundOff();
  co_await WaitRealSeconds{kInterstitialAfterPanelSeconds};
  RequestLoggedInterstitial();
}

void GameManager::RequestLoggedInterstitial() {
  // The callback runs in a later frame: hold the manager by handle.
  Ref<GameManager> self(this);
  AdsManager::RequestInterstitial([self](const std::string& advertiser) {
    if (GameManager* m = self.get()) m->InterstitialClosed(advertiser);
  });
}

void GameManager::InterstitialClosed(std::string advertiser) {
  Log::Info("Interstitial closed from: " + advertiser + " -> Resume Game ");
}

void GameManager::LateCallInt() {
  RequestLoggedInterstitial();
}

void GameManager::OnMainMenu() {
  Scenes::LoadScene(play_scenes::kMainMenu);
}

void GameManager::OnSelectSceneToLoad(std::string scene) {
  Scenes::LoadScene(scene);
}

void GameManager::OnNextMission() {
  // Loads by index, so the target depends on the order of the scene list.
  Scenes::LoadScene(0);
}

void GameManager::OnLevelComplete() {
  if (!EndLevel()) return;
  // CallLater takes the method's name as a string, so renaming NextStage or LateCallInt means
  // changing these strings too. The interstitial is requested after 2 seconds, ahead of the scene
  // change at 5.
  CallLater("NextStage", kNextStageSeconds);
  SoundOff();
  SetShown(gameplayCanvas, false, "gameplayCanvas");
  SetShown(gameComplete, true, "gameComplete");
  currentLevel = PrefsStore::Global().GetInt(levelPref);
  CallLater("LateCallInt", kCompleteInterstitialSeconds);
}

void GameManager::LevelIncrement() {
  if (levelPref.empty()) {
    Log::Error("GameManager: 'levelPref' is empty: the progress is not stored");
    return;
  }
  // With currentLevel at 3 this stores 4. currentLevel itself is not raised, so a second call
  // stores 4 again.
  PrefsStore::Global().SetInt(levelPref, currentLevel + 1);
}

void GameManager::Scn_1_Compelete() {
  if (levelPref.empty()) {
    Log::Error("GameManager: 'levelPref' is empty: the progress is not stored");
    return;
  }
  // Stores the fixed value 5 instead of counting on from currentLevel.
  PrefsStore::Global().SetInt(levelPref, kScene1Complete);
}

void GameManager::NextStage() {
  // Loading a scene now would cut into the video, so the move waits until it is off the screen.
  // The flag keeps repeated calls from starting a second waiting routine.
  if (AdsManager::RewardedVideoOnScreen()) {
    if (!waiting_for_video_) StartRoutine(NextStageAfterVideo());
    waiting_for_video_ = true;
    return;
  }
  Scenes::LoadScene(play_scenes::kLevelSelection);
  Log::Info("Next");
  engine().set_timeScale(1);
  SoundOn();
}

Routine GameManager::NextStageAfterVideo() {
  // The video's reward is paid in its closing callback, before this resumes.
  co_await WaitUntil{[] { return !AdsManager::RewardedVideoOnScreen(); }};
  // Cleared before the retry, so that NextStage can start a new wait if another video is showing
  // by then.
  waiting_for_video_ = false;
  NextStage();
}

void GameManager::OnPausedScrn() {
  engine().set_timeScale(0);
  SoundOff();
  SetShown(gamePause, true, "gamePause");
  SetShown(gameplayCanvas, false, "gameplayCanvas");
  RequestLoggedInterstitial();
}

void GameManager::OnResumeScreen() {
  engine().set_timeScale(1);
  SoundOn();
  SetShown(gamePause, false, "gamePause");
  SetShown(gameplayCanvas, true, "gameplayCanvas");
}

void GameManager::OnMissionStBtn(std::string st) {
  SetShown(missionStat, true, "missionStat");
  SceneObject* panel = missionStat.get();
  Text* text = panel == nullptr ? nullptr : panel->FindInChildren<Text>();
  if (text == nullptr) {
    // An unset panel was already logged by SetShown, so only a panel without a text element is
    // reported here.
    if (panel != nullptr) Log::Error("GameManager: 'missionStat' holds no text element");
    return;
  }
  text->text = std::move(st);
}

void GameManager::OnPlayer(bool isTrue) {
  SetShown(player, isTrue, "player");
}

void GameManager::LateCallLevelCmplt(float delay) {
  // The level has not ended during the delay: if the player dies in that time, the failure wins
  // and the late completion is ignored.
  CallLater("OnLevelComplete", delay);
}

void GameManager::PlayerDrag(int drage) {
  SceneObject* p = player.get();
  RigidBody* body = p == nullptr ? nullptr : p->Find<RigidBody>();
  if (body == nullptr) {
    Log::Error("GameManager: the player has no rigid body");
    return;
  }
  body->drag = static_cast<float>(drage);
}

void GameManager::SetPlayerHealth(float health) {
  WriteFloatField(player.get(), "PlayerControls", "currentHealth", health);
}

void GameManager::SetPlayerDamageAmount(float amount) {
  WriteFloatField(player.get(), "PlayerControls", "healthDamageRate", amount);
}

}  // namespace hg
