#pragma once
// Footstep sounds tied to how far the object walks.

#include <vector>

#include "core/audio/sound_clip.h"
#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class SoundSource;

/// Put it on the player's body (or a creature's). Each `stride` world units the object travels
/// over the ground (height changes do not count: stairs and jumps are not steps) one of `clips`
/// plays once through the object's SoundSource, which it adds (flat, not started on enable) when
/// the object has none. Clips take turns in order, so the same one never plays twice running;
/// every other step is a little quieter, as a walker's two feet are. A move longer than
/// `maxStepDistance` in one frame (a teleport or a respawn) makes no sound. Standing still
/// makes none; the distance walked carries over between frames.
class Footsteps : public GameComponent {
 public:
  std::vector<const SoundClip*> clips;
  /// World units between steps.
  float stride = 0.75f;
  /// Volume scale of each step (the source's own volume applies too).
  float volume = 0.7f;
  /// World units in one frame beyond which the move is not walking.
  float maxStepDistance = 2;

  void OnEnabled() override;
  void OnFrame() override;

  /// Steps played so far.
  int stepCount() const { return steps_; }

 private:
  SoundSource* Source();
  Vec3 last_;
  float walked_ = 0;
  int steps_ = 0;
  size_t next_ = 0;
};

}  // namespace hg
