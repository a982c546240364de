#pragma once
// The use prompt: one icon in the middle of the screen, shown and hidden by scene wiring.

#include "core/scene/game_component.h"

namespace hg {

class Image;
class UiRect;
class Sprite;

/// At most one prompt exists across all UseIcon components; showing one replaces the previous,
/// whoever showed it. The prompt sits on the level master's CENTER anchors (the default centre
/// without a level master) and becomes visible at the end of the frame it was shown in.
class UseIcon : public GameComponent {
 public:
  /// The prompt's canvas object now on screen, shared by all UseIcons; absent when none.
  static inline Ref<SceneObject> current_image;

  const Sprite* use_image = nullptr;
  /// Scale of the prompt (x and y).
  float scale = 1;

  /// Replaces any prompt on screen by this one.
  void ShowUseImage();
  /// Removes the prompt on screen (at the end of this frame), if any.
  void HideUseImage();
  /// A new root object with an overlay canvas that expands with the screen; the reference
  /// resolution is the UI layer's default.
  SceneObject& CreateCanvas();
  /// A new image element under `parent` at its local origin.
  UiRect& CreateImage(Transform& parent);

 private:
  Routine image_enable(Ref<Image> image);
};

}  // namespace hg
