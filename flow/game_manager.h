#pragma once
// The manager of the level in play: level start, pause and resume, completion and game over,
// the interstitials at those moments and the move to the next scene.

#include <cstdint>
#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

struct GameManagerRegistration;

/// One per level scene, reached through `Instance` (the first live one wins: a later one
/// removes itself at creation, its object stays).
///
/// A level ends once: the first completion or game over ends it, and every later completion,
/// game over or revive request of the same level is ignored (a second ad in a row, a second
/// load of "LevelSelection" or a game-over panel over a completed level helps nobody).
///
/// Delayed calls count scaled time (they wait while the time scale is 0); the game-over routine
/// counts real time. Both end with the scene, as everything of this component does.
class GameManager : public GameComponent {
 public:
  /// The live manager of the level; absent before the first one and once its scene is unloaded.
  static inline Ref<GameManager> Instance;

  /// Prefs key of the level progress value (scene data).
  std::string levelPref;
  /// Progress is read under `levelPref_Friend` when set; set at creation when "Mode" is 3.
  bool isFriendRescue = false;
  std::string levelPref_Friend;
  /// Held for the scene; nothing reads it.
  std::string levelPref_Sister;
  /// Start actions of the level; invoked twice per level start.
  SceneEvent onStartEvnt;
  /// The in-play HUD.
  Ref<SceneObject> gameplayCanvas;
  /// The level-complete panel.
  Ref<SceneObject> gameComplete;
  /// The game-over panel.
  Ref<SceneObject> gameOver;
  /// The pause panel.
  Ref<SceneObject> gamePause;
  /// Held for the scene; nothing uses it.
  Ref<SceneObject> gameRevive;
  /// The player; its rigid body takes `PlayerDrag`, its `PlayerControls` the health setters.
  Ref<SceneObject> player;
  /// Run-time state (never set by scene data): not read or written by any operation.
  int32_t selectedPlayerIndex = 0;
  /// Run-time state: set 4 seconds of scaled time after the first frame.
  bool gameStarted = false;
  /// Run-time state: nothing sets it, so it stays false; the level clock reads it.
  bool paused = false;
  /// Mission status panel; a text element sits among its children.
  Ref<SceneObject> missionStat;
  /// The progress value last read from the prefs store.
  int32_t currentLevel = 0;
  /// Run-time state: not read or written by any operation.
  float filler = 0;
  /// Run-time state: cleared at the first frame; nothing reads it.
  bool once = false;
  /// Held for the scene; nothing uses it.
  bool useSplash = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  /// Starts the game-over routine with a delay of 2 seconds.
  void OnLevelFail();
  /// Starts the game-over routine as a routine of this manager (whoever calls it), so it runs
  /// on when the caller goes away: HUD hidden at once; after `delayTime` real seconds the
  /// game-over panel, time scale 0 and silence; one real second later an interstitial.
  /// Ignored once the level has ended.
  void OnGameOver(float delayTime);
  /// The first-person kit's report of its player's death: the same as OnLevelFail. The
  /// manager connects every kit body of the scene that has no death handler yet, at its first
  /// frame and once more a frame later (for players placed at the level start).
  void PlayerRevive();
  /// Loads "MainMenu".
  void OnMainMenu();
  /// Loads the scene of that name; a name outside the build list logs an error and the level
  /// stays.
  void OnSelectSceneToLoad(std::string scene);
  /// Loads the scene at build index 0.
  void OnNextMission();
  /// Completion: sound off, HUD hidden, the level-complete panel shown, `currentLevel` read
  /// under `levelPref`; an interstitial after 2 and "LevelSelection" after 5 seconds of scaled
  /// time. Stored progress is not changed here. Ignored once the level has ended.
  void OnLevelComplete();
  /// Stores `currentLevel` + 1 under `levelPref`.
  void LevelIncrement();
  /// Loads "LevelSelection", logs "Next", and gives time and sound back (time scale 1, volume
  /// 1, listener pause off). While a rewarded video is on screen (the level-complete panel's
  /// double cash) the move waits until it has closed and paid its reward.
  void NextStage();
  /// Pause: time scale 0, silence, pause panel shown, HUD hidden, an interstitial.
  void OnPausedScrn();
  /// Resume: time scale 1, full volume, pause panel hidden, HUD shown.
  void OnResumeScreen();
  /// Shows `missionStat` and writes `st` into its first text element (itself included).
  void OnMissionStBtn(std::string st);
  /// Sets the player's active flag.
  void OnPlayer(bool isTrue);
  /// Runs OnLevelComplete after `delay` seconds of scaled time.
  void LateCallLevelCmplt(float delay);
  /// Sets the linear drag of the player's rigid body.
  void PlayerDrag(int drage);
  /// Stores 5 under `levelPref`.
  void Scn_1_Compelete();
  /// Sets `currentHealth` of the `PlayerControls` on `player`; no clamp.
  void SetPlayerHealth(float health);
  /// Sets `healthDamageRate` of the `PlayerControls` on `player`; no clamp.
  void SetPlayerDamageAmount(float amount);

  /// True once this level has completed or gone to game over.
  bool levelEnded() const { return level_ended_; }

 private:
  friend struct GameManagerRegistration;

  /// Closing callback of the interstitials requested here: logs only.
  void InterstitialClosed(std::string advertiser);
  /// Requests an interstitial with InterstitialClosed as its closing callback (by name, 2 s
  /// after completion).
  void LateCallInt();
  /// Marks the level ended; false when it had ended already.
  bool EndLevel();
  /// An interstitial whose closing InterstitialClosed reports.
  void RequestLoggedInterstitial();
  Routine StartDelay();
  Routine ConnectBodiesAgain();
  void ConnectBodies();
  Routine GameOverRoutine(float delayTime);
  Routine NextStageAfterVideo();

  bool level_ended_ = false;
  bool waiting_for_video_ = false;
};

}  // namespace hg
