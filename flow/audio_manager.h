#pragma once
// Plays a list of sound clips on one source, one after the other.

#include <vector>

#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/scene/game_component.h"
#include "core/time/routine.h"

namespace hg {

/// Each time it is enabled the sequence starts again from the first clip (a sequence still
/// running is stopped first, so two never fight over the source): one frame's wait, then each
/// clip in list order, the next one starting in the frame after the source stops playing. An
/// empty slot (or a clip that does not start) is passed over in the same frame. The sequence
/// stops when the object is deactivated or destroyed.
class AudioManager : public GameComponent {
 public:
  Ref<SoundSource> adSource;
  /// Played in list order.
  std::vector<const SoundClip*> adClips;

  void OnEnabled() override;

  /// True while the sequence routine runs.
  bool playingSequence() const;

 private:
  Routine Sequence();

  RoutineId sequence_;
};

}  // namespace hg
