/*
 * Adds up horizontal movement frame by frame and plays the next clip through the object's
 * SoundSource whenever a full stride is reached.
 */
#include "core/audio/footsteps.h"

#include <cmath>

#include "core/audio/sound_source.h"

namespace hg {

// Movement made while disabled is not counted.
void Footsteps::OnEnabled() {
  last_ = transform().position();
}

SoundSource* Footsteps::Source() {
  if (SoundSource* s = sceneObject().Find<SoundSource>()) return s;
  SoundSource* s = sceneObject().Add<SoundSource>();
  s->playOnEnabled = false;
  return s;
}

void Footsteps::OnFrame() {
  const Vec3 now = transform().position();
  const float dx = now.x - last_.x, dz = now.z - last_.z;
  last_ = now;
  const float moved = std::sqrt(dx * dx + dz * dz);
  if (!(moved <= maxStepDistance)) return;  // a teleport (or a broken position) is no step
  walked_ += moved;
  if (stride <= 0 || walked_ < stride) return;
  // Keeps the remainder: with stride 0.75, 0.9 walked leaves 0.15. A move of several strides still
  // makes one step.
  walked_ = std::fmod(walked_, stride);
  if (clips.empty()) return;
  const SoundClip* clip = clips[next_ % clips.size()];
  // The list may have shrunk since the last step, hence the modulo on both lines.
  next_ = (next_ + 1) % clips.size();
  const float foot = steps_ % 2 == 0 ? 1.0f : 0.85f;
  ++steps_;
  if (clip != nullptr) Source()->PlayOnce(clip, volume * foot);
}

}  // namespace hg
