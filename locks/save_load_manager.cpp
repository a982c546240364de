/*
 * Saves and restores door state through the global key store, and drives the same operations for
 * PINs, cards and the language through their own registries. Each door is written under keys built
 * from the scene name, a word and its list index; loading reads those keys back and turns them
 * into scene events instead of moving the door itself. SaveAll and LoadAll are the level-wide
 * entry points, also reachable by debug keys, and route the doors through the current instance.
 */
#include "locks/save_load_manager.h"

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "doors/common_script.h"
#include "doors/door_controller.h"
#include "locks/level_card_handler.h"
#include "locks/level_pins_handler.h"
#include "locks/level_save_keys.h"

namespace hg {
namespace {

constexpr const char* kUnassignedDoor = "WARNING: unassigned door in doors_to_saveload";

bool WritesState(DOOR_CLOSE_TYPE type) {
  return type == DOOR_CLOSE_TYPE::DONT_CLOSE || type == DOOR_CLOSE_TYPE::MANUAL_CLOSE;
}

// Open doors, including INACTION_OPEN, are stored as 2 and other states as 1. LoadDoor tests for 2
// alone, so any other value counts as closed.
int32_t StateValue(DOOR_STATE state) {
  const bool open = state == DOOR_STATE::OPENED || state == DOOR_STATE::INACTION_OPEN;
  return open ? 2 : 1;
}

}  // namespace

void SaveLoadManager::OnCreate() {
  SaveLoadManager* older = nullptr;
  // The instance is claimed before the doors load, so load events that reach for the current
  // manager find this one and not its predecessor.
  ClaimInstance(Instance, *this, InstanceRule::NewestWins, &older);
  if (older != nullptr) engine().Destroy(*older);
  if (auto_load_on_awake) LoadDoorsStatus();
}

void SaveLoadManager::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

void SaveLoadManager::OnFrame() {
  if (!debug) return;
  const Input& input = engine().input();
  if (input.KeyPressed(Key::K)) SaveAll();
  if (input.KeyPressed(Key::L)) LoadAll();
  if (input.KeyPressed(Key::P)) DeleteAllSaveData();
}

void SaveLoadManager::SaveDoorsStatus() {
  if (doors_to_saveload.empty()) return;
  PrefsStore::Global().SetInt(kGotDoorSaves, 1);
  // The position in the list goes into the keys, not a count of live doors: with three entries and
  // the second one empty, the third still saves under index 2.
  for (size_t i = 0; i < doors_to_saveload.size(); ++i) SaveDoor(i, doors_to_saveload[i]);
}

void SaveLoadManager::SaveDoor(size_t index, const DoorToSaveLoad& entry) const {
  const DoorMain* door = entry.door.get();
  if (door == nullptr) {
    Log::Warning(kUnassignedDoor);
    return;
  }
  PrefsStore& prefs = PrefsStore::Global();
  // A reference is enough here, unlike in LoadDoor, because no scene event fires while the keys
  // are being built.
  const std::string& level = engine().activeSceneName();
  // Any lock status other than UNLOCKED is stored as 0 and so loads as locked.
  const bool unlocked = door->GetLockedStatus() == LOCKED_STATUS::UNLOCKED;
  prefs.SetInt(LevelSaveKey(level, kLockStatusWord, index), unlocked ? 1 : 0);
  // Doors that close by themselves get no state key: they are closed whenever the level starts.
  if (WritesState(door->GetDoorClosingType())) {
    prefs.SetInt(LevelSaveKey(level, kDoorStateWord, index), StateValue(door->GetDoorState()));
  }
  prefs.SetInt(LevelSaveKey(level, kFirstTimeWord, index), door->GetFirstTimeOpened() ? 1 : 0);
}

void SaveLoadManager::LoadDoorsStatus() {
  if (PrefsStore::Global().GetInt(kGotDoorSaves) != 1 || doors_to_saveload.empty()) return;
  for (size_t i = 0; i < doors_to_saveload.size(); ++i) LoadDoor(i, doors_to_saveload[i]);
}

// Fires in a fixed order: the lock event, the state event, then the flag and its own event.
// Handlers for the state can therefore rely on the lock having been handled.
void SaveLoadManager::LoadDoor(size_t index, const DoorToSaveLoad& entry) const {
  const PrefsStore& prefs = PrefsStore::Global();
  const std::string level = engine().activeSceneName();  // a copy: the events run scene code
  const bool unlocked = prefs.GetInt(LevelSaveKey(level, kLockStatusWord, index)) == 1;
  (unlocked ? entry.OnLoadIfUnlocked : entry.OnLoadIfLocked).Fire();
  const bool opened = prefs.GetInt(LevelSaveKey(level, kDoorStateWord, index)) == 2;
  (opened ? entry.OnLoadIfOpened : entry.OnLoadIfClosed).Fire();
  const bool first_time = prefs.GetInt(LevelSaveKey(level, kFirstTimeWord, index)) == 1;
  // The events above may have destroyed the door; read the handle again.
  if (DoorMain* door = entry.door.get()) {
    // Set before OnLoadIfFirstTimeOpened fires, so its handlers see the restored flag on the door.
    door->SetFirstTimeNoInvoke(first_time);
  } else {
    Log::Warning(kUnassignedDoor);
  }
  if (first_time) entry.OnLoadIfFirstTimeOpened.Fire();
}

// Scene wiring may still call a manager that a newer one has replaced; the door work then goes to
// the newer one. Without a registered instance, the called object does the work itself.
SaveLoadManager& SaveLoadManager::Current() {
  SaveLoadManager* current = Instance.get();
  return current != nullptr ? *current : *this;
}

void SaveLoadManager::SaveAll() {
  if (LEVEL_pins_handler* pins = PinRegistry()) pins->SavePINSsStatuses();
  if (LEVEL_CardHandler* cards = CardRegistry()) cards->SaveCardsStatuses();
  Current().SaveDoorsStatus();
  if (CommonScript* master = LevelMaster()) master->SaveCurrentLanguage();
}

void SaveLoadManager::LoadAll() {
  if (LEVEL_pins_handler* pins = PinRegistry()) pins->LoadPINSsStatuses();
  if (LEVEL_CardHandler* cards = CardRegistry()) cards->LoadCardsStatuses();
  Current().LoadDoorsStatus();
  if (CommonScript* master = LevelMaster()) master->LoadCurrentLanguage();
}

void SaveLoadManager::DeleteAllSaveData() {
  // Only the store is emptied. Nothing here resets the running scene, so a later SaveAll writes
  // its current state again.
  PrefsStore::Global().DeleteAll();
}

bool SaveLoadManager::DeleteSavesForTargetLevel(std::string level_name) {
  if (doors_to_saveload.empty()) return false;
  PrefsStore& prefs = PrefsStore::Global();
  for (size_t i = 0; i < doors_to_saveload.size(); ++i) {
    // With 2 entries this tries six keys, three words for each of the indices 0 and 1; doors the
    // target level saved under index 2 or higher keep their keys.
    for (std::string_view word : {kLockStatusWord, kDoorStateWord, kFirstTimeWord}) {
      const std::string key = LevelSaveKey(level_name, word, i);
      if (prefs.HasKey(key)) prefs.DeleteKey(key);
    }
  }
  // Reports that the keys were gone through, even when none of them existed.
  return true;
}

}  // namespace hg
