/*
 * Spawns the character copy, then shows the camera and poses both from one spawn location, which
 * is optional: without it nothing is moved.
 */
#include "flow/spawn_player.h"

#include "core/content/resources.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

void PlaceAt(SceneObject& object, const Transform& at) {
  object.transform().set_position(at.position());
  // Position is copied in world space but angles in local space, so the rotation of the spawn
  // point's parent is not carried over.
  object.transform().set_localEuler(at.localEuler());
}

}  // namespace

void SpawnPlayer::SpawnPlayerpoint() {
  const SceneObject* at = spawnLocation.get();
  if (player != nullptr) {
    // Made at the spawn pose, so its creation hooks (a character body) already see it there.
    playerObject = at != nullptr ? Templates::Spawn(*player, at->transform().position(),
                                                    Quat::Euler(at->transform().localEuler()))
                                 : Templates::Spawn(*player);
  }
  if (playerCam) playerCam->SetActive(true);
  if (at != nullptr) {
    // Also runs when no template is set, so a copy left from an earlier call is moved back to the
    // spawn point.
    if (playerObject) PlaceAt(*playerObject, at->transform());
    if (playerCam) PlaceAt(*playerCam, at->transform());
  }
  Log::Info("Done");
}

void SpawnPlayer::DestroyPlayer() {
  // Without a live copy this step is skipped and only the camera is hidden.
  if (SceneObject* copy = playerObject.get()) engine().Destroy(*copy);
  if (playerCam) playerCam->SetActive(false);
}

}  // namespace hg
