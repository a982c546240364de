#pragma once
// The play state of one clip inside a ClipPlayer.

#include <string>

#include "core/anim/animation_clip.h"

namespace hg {

/// Held by its ClipPlayer; the address stays valid until clips are added to that player.
struct AnimationState {
  /// The name the player knows the clip by (the clip's own name unless added under another).
  std::string name;
  const AnimationClip* clip = nullptr;
  /// Play position in seconds. Setting it to `length()` shows the clip's last frame on the next
  /// sample. Stopping rewinds it to 0.
  float time = 0;
  /// Play rate; negative plays backwards (a non-looping clip then ends at 0).
  float speed = 1;
  /// True while the state plays.
  bool enabled = false;
  /// States of one layer replace each other on Play and CrossFade.
  int layer = 0;

  float length() const { return clip != nullptr ? clip->length : 0; }
  /// Play position as a fraction of the length (0 for an empty clip).
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void set_normalizedTime(float t) { time = t * length(); }
};

}  // namespace hg
