#pragma once
// A floating text that glides toward a target point, stays visible for a while, fades out and
// removes itself and its target.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Renderer;

/// Every frame (scaled time) the text moves and turns toward its target; once `timeVisible` has
/// run out it fades by `fadeSpeed` per second, starting from an opacity of 1, and at 0 it removes
/// its target's object and its own. The colour goes to this object's renderer (a 3D text) through
/// the renderer's own material copy, so other texts sharing the material keep theirs. Without a
/// renderer the text still moves and removes itself; without a target it fades in place.
class TextBehaviour : public GameComponent {
 public:
  Rgba textColour;
  /// Opacity during the fade.
  float alpha = 1;
  /// Moved under `lootFXContainer` before the first frame, so it no longer follows the text.
  Ref<SceneObject> targetTransform;
  /// Per second: the factor frame time × moveSpeed (clamped to 0..1) of the glide.
  float moveSpeed = 0;
  float rotateSpeed = 0;
  /// The fade has begun.
  bool fadeOut = false;
  /// Seconds left before the fade begins.
  float timeVisible = 0;
  /// Opacity lost per second during the fade.
  float fadeSpeed = 0;
  Ref<SceneObject> lootFXContainer;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetColour(Rgba colour) const;
  void Glide(float dt) const;

  Ref<Renderer> renderer_;
  bool removing_ = false;
};

}  // namespace hg
