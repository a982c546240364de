/*
 * Gives the first handler's sound source the stored volume, read once at its first frame; a
 * duplicate still fills mySource but leaves the volume alone.
 */
#include "flow/bg_music_handler.h"

#include <algorithm>
#include <cmath>

#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"

namespace hg {

void BGMusicHandler::OnFirstFrame() {
  const bool first = ClaimInstance(Instance, *this, InstanceRule::FirstWins);
  if (!first) engine().Destroy(*this);
  mySource = sceneObject().Find<SoundSource>();
  const PrefsStore& prefs = PrefsStore::Global();
  if (!first || !mySource || !prefs.HasKey(kMusicVolumeKey)) return;
  const float stored = prefs.GetFloat(kMusicVolumeKey, 1);
  // std::clamp would let NaN through, so non-finite values are skipped; a stored 1.5 becomes 1.
  if (std::isfinite(stored)) mySource->volume = std::clamp(stored, 0.0f, 1.0f);
}

void BGMusicHandler::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

}  // namespace hg
