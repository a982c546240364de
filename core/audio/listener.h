#pragma once
// The ears of the scene, and the global volume and pause every source obeys.

#include "core/scene/game_component.h"

namespace hg {

/// Sits on the camera object: the output hears from the first enabled listener. The global
/// volume and pause are static-style: they belong to the AudioSystem of the running engine and
/// last until changed (scene changes keep them).
class Listener : public GameComponent {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  /// Global volume 0..1 (1 at start; values outside are clamped). 1 with no engine running.
  static float volume();
  static void set_volume(float volume);
  /// Global pause: halts every source that does not ignore it (false at start).
  static bool pause();
  static void set_pause(bool paused);
};

}  // namespace hg
