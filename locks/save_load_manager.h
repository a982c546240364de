#pragma once
// The level's save manager: the doors' part of the level save, and the level-wide save, load and
// delete operations.

#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class DoorMain;

/// One per level scene, reached through `Instance` (the newest wins: creating one destroys the
/// older component at the end of the frame). Restoring a door fires the entry's load events,
/// which the scene wires to the door's NoInvoke operations; the manager itself sets only the
/// door's first-time flag. Keys carry the active scene's name, so every level keeps its own.
class SaveLoadManager : public GameComponent {
 public:
  /// One saved door. Its position in `doors_to_saveload` is its index in the keys.
  struct DoorToSaveLoad {
    Ref<DoorMain> door;
    SceneEvent OnLoadIfUnlocked;
    SceneEvent OnLoadIfLocked;
    SceneEvent OnLoadIfOpened;
    SceneEvent OnLoadIfClosed;
    SceneEvent OnLoadIfFirstTimeOpened;
  };

  /// The current save manager; absent before the first one and once its scene is unloaded.
  static inline Ref<SaveLoadManager> Instance;

  /// The order is part of the saved format.
  std::vector<DoorToSaveLoad> doors_to_saveload;
  /// Restores the doors at creation (their load events fire then).
  bool auto_load_on_awake = true;
  /// Enables the keys K (SaveAll), L (LoadAll) and P (delete every key).
  bool debug = false;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

  /// Writes "GOT_DOOR_SAVES" and each door's lock, state (DONT_CLOSE and MANUAL_CLOSE doors only)
  /// and first-time keys. An entry without a door is skipped with a warning. Nothing for an
  /// empty list.
  void SaveDoorsStatus();
  /// Once any level has saved doors, fires for every entry one lock event and one state event
  /// chosen by its keys, sets the door's first-time flag and fires OnLoadIfFirstTimeOpened when
  /// it was set. An entry without a door still gets all its events; it has no flag to set, and
  /// the save's warning "WARNING: unassigned door in doors_to_saveload" is logged instead.
  void LoadDoorsStatus();
  /// PINs, cards, doors and the language, each through its class-wide instance. A level without
  /// some of them (a level with no keypads has no PIN registry) saves the others.
  void SaveAll();
  /// PINs, cards, doors and the language, like SaveAll; redraws no PIN and fires no start event
  /// again, but fires the door load events again.
  void LoadAll();
  /// Deletes every key of the store, other subsystems' keys included.
  void DeleteAllSaveData();
  /// Deletes the lock, state and first-time keys of `level_name` for as many indices as this
  /// manager has entries; false, deleting nothing, when it has none. Card and PIN keys and the
  /// "GOT_" flags stay.
  bool DeleteSavesForTargetLevel(std::string level_name);

 private:
  void SaveDoor(size_t index, const DoorToSaveLoad& entry) const;
  void LoadDoor(size_t index, const DoorToSaveLoad& entry) const;
  SaveLoadManager& Current();
};

/// The live save manager, or nullptr.
inline SaveLoadManager* LevelSaveManager() {
  return SaveLoadManager::Instance.get();
}

}  // namespace hg
