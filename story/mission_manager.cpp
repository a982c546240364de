/*
 * Copies the chosen roster character into the scene on the first frame, and switches four scene
 * objects between the crash look and the play look. The index is loaded first because the spawn
 * looks the character up by it. The copy replaces player, so later switches show and hide the
 * copy. When the character or its template is missing, player stays as it was.
 */
#include "story/mission_manager.h"

#include <string>

#include "core/content/resources.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/util/number_text.h"
#include "flow/player_bank.h"

namespace hg {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void MissionManager::OnFirstFrame() {
  selectedVehIndex = PrefsStore::Global().GetInt(kSelectedIndexKey);
  SpawnPlayer();
}

void MissionManager::SpawnPlayer() {
  const PlayerBank* roster = PlayerBank::Instance();
  // A missing roster and an index it has no entry for both give null, so one check handles both.
  const Player* entry = roster != nullptr ? roster->At(selectedVehIndex) : nullptr;
  if (entry == nullptr) {
    const std::string size = roster != nullptr ? DecimalText(roster->count()) : "0";
    Log::Warning("MissionManager: character " + DecimalText(selectedVehIndex) +
                 " is not in the roster of " + size + "; no character spawned");
    return;
  }
  if (entry->playerObject == nullptr) {
    Log::Warning("MissionManager: character " + DecimalText(selectedVehIndex) +
                 " has no template; no character spawned");
    return;
  }
  const SceneObject* at = spawnLocation.get();
  if (at == nullptr) {
    Log::Warning(
        "MissionManager: 'spawnLocation' is not set; the character stands where its "
        "template puts it");
    player = Templates::Spawn(*entry->playerObject);
    return;
  }
  const Vec3 position = at->transform().position();
  // Relative to the marker's parent: a turn of that parent does not reach the copy's angles.
  const Vec3 angles = at->transform().localEuler();
  // Made at the spawn pose, so its creation hooks (a character body) already see it there.
  SceneObject* copy = Templates::Spawn(*entry->playerObject, position, Quat::Euler(angles));
  if (copy == nullptr) return;
  // Written again after the creation hooks, so the marker's pose wins over a change they made.
  copy->transform().set_position(position);
  copy->transform().set_localEuler(angles);
  player = copy;
}

void MissionManager::OnLevel_1_CrahAnim() {
  SetShown(crashAnimation, true);
  SetShown(player, false);
  SetShown(crashedHeli, false);
  SetShown(firstAidBox, false);
}

void MissionManager::OnLevel_1_GamePlay() {
  SetShown(crashAnimation, false);
  SetShown(player, true);
  SetShown(crashedHeli, true);
  SetShown(firstAidBox, true);
}

}  // namespace hg
