#pragma once
// One-line actions for wiring: show or hide a crack, show the crash-sound object.

#include "core/scene/game_component.h"

namespace hg {

class Image;

/// Unset or destroyed objects are skipped.
class OnEventCall : public GameComponent {
 public:
  /// Held for the scene; no operation uses it.
  Ref<Image> blckScreen;
  Ref<SceneObject> crack;
  /// The object that plays the crash sound when shown.
  Ref<SceneObject> crashSound;

  void OnCrack();
  void NoCrack();
  void CamShake();
};

}  // namespace hg
